#pragma once
// The sound output a test leaves GStreamer, whatever the machine has: none, or ALSA's null device (an
// output that takes the sound and drops it). Sound servers are out of reach while the object lives;
// the environment is given back when it goes.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

class SaidaDeSom {
public:
    enum Tipo { Nenhuma, Nula };

    explicit SaidaDeSom(Tipo tipo)
    {
        QFile alsa(m_pasta.filePath(QStringLiteral("asound.conf")));
        if (alsa.open(QIODevice::WriteOnly) && tipo == Nula)
            alsa.write("pcm.!default { type null }\n");
        alsa.close();
        troca("ALSA_CONFIG_PATH", QFile::encodeName(alsa.fileName()));
        troca("PULSE_SERVER", "unix:" + QFile::encodeName(m_pasta.filePath(QStringLiteral("pulse"))));
        troca("JACK_DEFAULT_SERVER", "clinica-sem-servidor");
        troca("JACK_NO_START_SERVER", "1");
    }
    ~SaidaDeSom()
    {
        for (const auto& [nome, valor] : m_antes)
            valor ? qputenv(nome, *valor) : qunsetenv(nome);
    }
    SaidaDeSom(const SaidaDeSom&) = delete;
    SaidaDeSom& operator=(const SaidaDeSom&) = delete;

private:
    void troca(const char* nome, const QByteArray& valor)
    {
        m_antes.emplace_back(nome, qEnvironmentVariableIsSet(nome) ? std::optional(qgetenv(nome)) : std::nullopt);
        qputenv(nome, valor);
    }

    QTemporaryDir m_pasta;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_antes;
};

}  // namespace testing_support
