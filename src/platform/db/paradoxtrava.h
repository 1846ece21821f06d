#pragma once
// The lock of a Paradox table among the workstations that share its folder.
#include <QByteArray>
#include <QString>

namespace db::paradoxfmt {

// The table's lock among the workstations: a lock on the whole of "<table>.lck" beside it, held through
// the file's open description (over a share the system hands it to the server as a byte-range lock).
// It ends with its holder however the holder ends (the program killed, the machine switched off, the
// share lost: the server drops the locks of a client gone), so it is never taken from a holder alive
// and no clock is asked whether it is old. The file stays beside the table: removed by name, one
// process could lock the removed file while another made and locked a new one.
class Trava {
public:
    // `nome` is the lock file, `tabela` the table whose access it takes when it makes the file.
    Trava(const QString& nome, const QString& tabela);
    ~Trava();
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

    // True once the lock is held; false when it was not had within `esperaMs` (then `ocupada` says
    // whether another held it, or the lock file could not be used).
    bool toma(int esperaMs);
    bool ocupada = false;

private:
    bool abre();

    QByteArray m_nome;
    QByteArray m_tabela;
    int m_fd = -1;
};

}  // namespace db::paradoxfmt
