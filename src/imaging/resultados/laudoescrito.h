#pragma once
// The written results of one requisition as pages of fixed-column text, in the five page layouts an
// installation chooses by its layout code: laboratory items, free-text and ultrasound results.
// One stream goes either into the screen file (Windows-1252 bytes, form feed 12 between pages) or to
// the system printer used as a text device, where the fonts, sizes and styles take effect.
#include "imaging/regras/resultados.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace print {
class TextDevice;
}

// The text channel of a printout: the screen file's bytes or the text device.
class CanalResultado {
public:
    explicit CanalResultado(QByteArray* arquivo) : m_arquivo(arquivo) {}
    explicit CanalResultado(print::TextDevice* dispositivo) : m_dispositivo(dispositivo) {}

    void escreve(const QString& texto);
    void fimlinha();
    void saltapagina();
    void fonte(const QString& familia);
    void tamanho(double pontos);
    void negrito(bool ligado);
    void sublinhado(bool ligado);

private:
    QByteArray* m_arquivo = nullptr;
    print::TextDevice* m_dispositivo = nullptr;
};

// One exam line of the requisition, in exam-code order.
struct ExameRequisicao {
    QString codigo;
    QString nome;
    QString matcoleta;
    QString metodo;
    QString labtexto;
    QString saltapagina;
};

// What the layouts read of the loaded requisition and of the window's options.
struct RequisicaoResultado {
    QString requisicao;
    QString matpac;
    QString nome;
    QString nomeconv;
    QString datareq;
    QString horareq;
    QString medreq;
    QString medpac;
    QString sexopac;
    QDate nascimento;
    QList<ExameRequisicao> exames;

    bool impressora = false;
    bool cabecalho = true;
    int copias = 1;
    QString exameescolhido;  // empty: every exam
};

// The layout codes with a layout.
bool modeloresultadovalido(const QString& codigo);

class LaudoEscrito {
public:
    // `modelo` is one of "01", "05", "06", "12", "15"; `fonte` the installation's font (prm38).
    LaudoEscrito(const RequisicaoResultado& req, const QString& modelo, const QString& fonte);

    // Called before an exam's results are printed on the printer, in the first copy (the printed mark).
    std::function<void(const QString& exame)> marca;

    // Writes every copy into the channel.
    void emite(CanalResultado& saida);

    // The lines of a stored text: split at its line breaks, each wrapped at `largura` characters.
    static QStringList linhas(const QString& texto, int largura);
    // A whole number stored as text; empty, negative or not a number gives nothing.
    static std::optional<int> numerocampo(const QString& texto);
    // A reference bound in its shortest form with a decimal comma.
    static QString limite(double valor);

private:
    struct ResultadoItem {
        QString profissional;
        QString resultado;
        QString texto;
        QString carimbo;
    };
    // The requisition's result of one exam item, or null; read once for the whole printout.
    const ResultadoItem* resultadoitem(const QString& exame, const QString& item);
    // An exam's items as the layouts read them, in item order.
    using ItemExame = resultados::ItemExame;
    // The items of an exam; the first call reads those of every exam of the requisition at once.
    const QList<ItemExame>& itensexame(const QString& exame);
    void copia();
    void cabecalho();
    void cabec01();
    void cabec05();
    void cabec12();
    void cabec15();
    void rodape01();
    void linhaspaciente();
    QString idade() const;
    QString medico() const;
    void fim(int vezes = 1, bool conta = true);
    bool separador();
    void cabecalhoexame(const ExameRequisicao& e);
    void itens(const ExameRequisicao& e);
    void assinaturalaboratorio();
    void carimbo(int a, int b);
    void fechamentocidade(const QString& cidade);
    // Both return the next row to print, or the end of the rows when the copy ends.
    qsizetype blocotexto(qsizetype i);
    qsizetype blocoultra(qsizetype i);
    qsizetype proximo(qsizetype i) const;
    QString linhacarimbo(int n) const;

    const RequisicaoResultado& m_req;
    QString m_modelo;
    QString m_fonte;
    CanalResultado* m_saida = nullptr;
    int m_linha = 9;
    int m_examespagina = 0;
    int m_copia = 0;  // only the first copy marks exams printed
    QString m_carimbo;
    QString m_profresultado;
    bool m_lidos = false;
    QHash<QString, ResultadoItem> m_resultados;  // by exam + item
    bool m_itenslidos = false;
    QHash<QString, QList<ItemExame>> m_itens;
};
