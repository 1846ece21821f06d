/*
 * Lays out each sheet of a hospital-stay record, and the label lines for the stay, as monospaced
 * text. Each folhapront function wraps its FolhaProntuario in a PrtEscrita and writes to that
 * sheet's saida. It reads the stay from ficha and the header values (empresa, usuario,
 * nomeusuario, cidade, uf, hoje) from the sheet itself. Point-size changes are mixed in with the
 * text so titles can be larger than the body. Sheets a to f end with a page-break character when
 * quebra is set, so several can follow one another in one output. linhasetiquetas instead returns
 * plain lines for labels, with printer control characters inside the text, for a caller to send
 * on.
 */
#include "patients/prontuario/folhasprontuario.h"

#include "foundation/regras/funcoes.h"
#include "platform/print/textoutput.h"

#include <initializer_list>

namespace {

// Writing helpers over the output of a sheet.
struct PrtEscrita {
    // The sheet being written. The helper holds it by reference, so every call goes straight into
    // that sheet's output and the helper must not outlive it.
    FolhaProntuario& f;
    // Appends to the current line without ending it. The sheets use this when a size change or
    // control character must come before the line end.
    void t(const QString& s) { f.saida.write(s); }
    void fl() { f.saida.endLine(); }
    // Writes a whole line and ends it. Called with no argument, it passes an empty string.
    void l(const QString& s = QString()) { f.saida.writeLine(s); }
    // Writes n line ends in a row, and nothing when n is zero or less. For example, vazias(4) in
    // sheet a leaves four blank lines before the place-and-date line.
    void vazias(int n)
    {
        for (int i = 0; i < n; ++i)
            fl();
    }
    // Each literal is read as UTF-8 and written as its own ended line, in list order.
    void linhas(std::initializer_list<const char*> textos)
    {
        for (const char* s : textos)
            l(QString::fromUtf8(s));
    }
    // Sets the point size for the text that follows. The sheets often call it between a t() and
    // the fl() that ends that line. Per the header, text-file output carries no font sizes.
    void tam(double pontos) { f.saida.setSize(pontos); }
    // Writes the character with this code into the current line. The sheets use it for control
    // codes, including the page break of quebra().
    void car(int codigo) { t(QString(QChar(codigo))); }
    // A sheet of a bundle ends with a page break.
    void quebra()
    {
        // When quebra is unset nothing is written, so the sheet ends on its last line, which may
        // still be open.
        if (f.quebra)
            car(12);
    }
};

// Every fixed-width value in the layouts goes through here with its width, for example
// prtW(r.nome, 37) for the patient name.
QString prtW(const QString& s, int n) { return espacosdireita(s, n); }
// A run of n copies of one character, used for rules and fill-in blanks. For example, prtRep('_',
// 39) draws the signature line of sheet a.
QString prtRep(char c, int n) { return replica(QString(QLatin1Char(c)), n); }

// Lines 1 to 7 of sheets B and E.
void prtBlocoPaciente(PrtEscrita& e, const QString& titulo)
{
    // Shared by sheets b and e, which differ here only in the title text of the first line. The
    // first three lines are at 12 points and the rest at 8. The third line is written with t(), so
    // the size drops to 8 before that line is ended.
    const FichaProntuario& r = e.f.ficha;
    e.tam(12);
    // Company in 30 columns, then the title passed in, then the record code.
    e.l(prtW(e.f.empresa, 30) + titulo + QStringLiteral(" Prontuario: ") + r.codigo);
    e.l(QStringLiteral("Pac: ") + prtW(r.nome, 37) + QStringLiteral(" Admissao: ") + r.dtadm + QStringLiteral(" ") +
        r.hradm);
    e.t(QStringLiteral("Leito: ") + r.leito + QStringLiteral(" Med.Assist.: ") + prtW(r.medico, 35));
    e.tam(8);
    e.fl();
    e.l(QStringLiteral("Conv.: ") + prtW(r.convenio, 14) + QStringLiteral(" Mat: ") + prtW(r.matconv, 12) +
        QStringLiteral(" Plano: ") + prtW(r.plconv, 12) + QStringLiteral(" Dt.Nasc: ") + prtW(r.dtnas, 10) +
        QStringLiteral(" E.Civil: ") + prtW(r.ecivil, 1));
    e.l(QStringLiteral("Identidade: ") + prtW(r.identidade, 10) + QStringLiteral(" CPF: ") + prtW(r.cpf, 11) +
        QStringLiteral(" Prof.: ") + prtW(r.profissao, 15) + QStringLiteral(" Instrucao: ") + prtW(r.escolaridade, 1) +
        QStringLiteral(" Fone: ") + prtW(r.fone, 12));
    e.l(QStringLiteral("Endereco: ") + prtW(r.endereco, 35) + QStringLiteral(" ") + prtW(r.bairro, 20) +
        QStringLiteral(" ") + prtW(r.cidade, 20) + QStringLiteral(" ") + r.cep + QStringLiteral(" ") + r.uf +
        QStringLiteral(" Natural.: ") + prtW(r.natural, 2));
    // The block closes with e.f.usuario, the sheet's user, not a field of the record.
    e.l(QStringLiteral("Filiacao: ") + prtW(r.pai, 25) + QStringLiteral("/") + prtW(r.mae, 25) +
        QStringLiteral("  Responsavel: ") + prtW(r.responsavel, 25) + QStringLiteral(" Usu.: ") + e.f.usuario);
}

// A row of the anaesthesia chart: label, temperature and scale columns, then 36 cells.
QString prtGrafico(const QString& rotulo, const QString& temperatura, const QString& escala)
{
    // The columns keep their blanks: the marks stand where the chart's lines are.
    const auto col = [](const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); };
    // leftJustified with truncation cuts or pads each column to exactly its width. The leading
    // columns therefore always take 15, 3 and 4 characters between their '!' marks, whatever is
    // passed. For example, "Co." fills the temperature column, and an empty temperature becomes
    // three blanks.
    return col(rotulo, 15) + QStringLiteral("!") + col(temperatura, 3) + QStringLiteral("!") + col(escala, 4) +
           QStringLiteral("!") + replica(QStringLiteral("_!"), 36) + QStringLiteral(" ");
}

// A product row of the minibar sheet: name, dots and stock code in 32 columns.
QString prtProduto(const QString& nome, const QString& codigo)
{
    // An empty name leaves a 32-character underline for a product written by hand. Otherwise dots
    // fill the gap so that name, dots and code come to 32. "Biscoito" (8) with "2413" (4) gets 32
    // - 8 - 4 = 20 dots. "Salgado" with no code gets 25 dots.
    const QString coluna =
        nome.isEmpty() ? prtRep('_', 32) : nome + prtRep('.', 32 - nome.size() - codigo.size()) + codigo;
    // Four 8-character blanks between '!' marks follow, one under each of the QTDE heading and the
    // three date headings of sheet f.
    return coluna + QStringLiteral(" !________!         !________!            !________!            !________!");
}

}  // namespace

namespace folhapront {

void a(FolhaProntuario& f)
{
    // Sheet a is the responsibility term. It is a fixed text at 10 points with the patient's name
    // and leito filled in, followed by place, date blanks and the signature line.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(12);
    e.fl();
    e.l(QStringLiteral("Prontuario: ") + r.codigo + QStringLiteral(" ") + r.nome);
    e.fl();
    e.l(QStringLiteral("                      TERMO DE RESPONSABILIDADE"));
    e.fl();
    e.tam(10);
    e.fl();
    e.l(QStringLiteral("ASSUMO PLENA RESPONSABILIDADE COM AS DESPESAS MEDICO/HOSPITALAR DO PACIENTE"));
    e.l(prtW(r.nome, 30) + QStringLiteral("  INTERNADA NESTA CASA  DE  SAUDE  POR  ORDEM"));
    e.l(QStringLiteral("MEDICA, ONDE ESCOLHE O APOSENTO: ") + r.leito);
    e.linhas({"1.1 Todas  as  despesas,  como  DIARIAS,  TAXAS,  MEDICOS,  etc;   procurar",
              "informar-se  no momento da internacao, com a TESOURARIA e ou RECEPCIONISTA.",
              "1.2 A  quitacao da conta hospitalar/medico devera ser feita no  momento  da",
              "ALTA   do  paciente,  no  seguinte   horario:  MANHA   de  07:30  as  11:30",
              "TARDE: 13:30 AS 17:30hrs / SABADO: DE 07:30 AS 11:00hrs.",
              "1.3 A liberacao do PACIENTE esta condicionada a quitacao do debito, junto a",
              "tesouraria.",
              "1.4 Pagamentos com CHEQUE,na liquidacao de sua conta deverao ser feitos com",
              "cheques distintos, tanto para o hospital, como para os medicos.",
              "1.5 Cheques fora da praca, so sera aceito com apresentacao de um  documento",
              "de identificacao e telefone para contatos.",
              "1.6 Todos os pertences dentro do Apto/Suite,serao conferidos. Qualquer dano",
              "material sera debitado nas despesas do usuario.",
              "1.7 O deposito cobre apenas partes das despesas medico-hospitalar.",
              "1.8 A Clinica nao  se  responsabilizara por  quaisquer  objetos  e  valores ",
              "desaparecidos ou extraviados em suas dependencias.",
              "2. Pacientes com convenios que optarem por suite  pagarao  a  diferenca  de ",
              "diarias hospitalar.",
              "2.1 Pacientes de convenios com direito a enfermaria que optarem por apto ou",
              "suite  pagara  uma  diferenca de diaria e tambem uma complementacao de 200% ",
              "sobre honorarios medicos.",
              "2.2 As  internacoes de URGENCIA/EMERGENCIAS que nao forem autorizadas  pelo ",
              "convenio serao pagas pelo assistido ou seu responsavel.",
              "2.3 MEDICAMENTOS  que  nao  forem  pagos  pelo  CONVENIO,  serao  pagos pelo",
              "PACIENTE."});
    e.l(QStringLiteral(" CIENTES DAS MEDIDAS ACIMA, DECLARO PARA OS DEVIDOS FINS QUE ACEITO."));
    e.vazias(4);
    // City and state are trimmed, and the state is added in parentheses only when it is not blank.
    // For example, cidade "Campo  " with uf "XX" gives "Campo (XX)", and with uf "  " just
    // "Campo".
    const QString lugar =
        f.cidade.trimmed() +
        (f.uf.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + f.uf.trimmed() + QStringLiteral(")"));
    // 22 blanks indent the place line. The day, month and year stay as underscores to fill by
    // hand.
    e.l(espacos(22) + lugar + QStringLiteral(", ________ de _______________ de ________."));
    e.vazias(3);
    e.l(prtRep('_', 39));
    // The signature caption is left open with t(). Whether this sheet ends that line depends on
    // quebra.
    e.t(QStringLiteral("              Responsavel"));
    // This writes the same code 12 break as quebra() but then ends the line. With quebra unset,
    // the caption line is left open.
    if (f.quebra) {
        e.car(12);
        e.fl();
    }
}

void b(FolhaProntuario& f)
{
    // Sheet b is the admission bulletin. It has the patient block, then clinical history,
    // diagnoses, treatment and outcome boxes, and the operation report with ruled lines for its
    // description.
    PrtEscrita e{f};
    prtBlocoPaciente(e, QStringLiteral("  ** BOLETIM DE INTERNACAO ** "));
    e.fl();
    e.tam(12);
    e.t(QStringLiteral("                               HISTORIA CLINICA"));
    e.tam(8);
    e.fl();
    // Four 118-wide rules, each followed by a blank line, give the written history its spacing.
    for (int i = 0; i < 4; ++i) {
        e.l(prtRep('_', 118));
        e.fl();
    }
    e.l(QStringLiteral("Diag.Provisorio:") + prtRep('_', 100));
    e.fl();
    e.l(QStringLiteral("Diag. Principal:") + prtRep('_', 102));
    e.fl();
    e.l(QStringLiteral("Causa Mortis:") + prtRep('_', 104));
    e.fl();
    e.l(QStringLiteral("Histo Patologico:") + prtRep('_', 100));
    // Each '!_!' is a box to tick for the option written after it.
    e.l(
        QStringLiteral("Trat.: TIPO:!_!Nenhum!_!Medico!_!Cirurgico!_!Medico-Cirurgico/EFICACIA:!_!Eficaz!_!Ineficaz!_!"
                       "Prejudicial!_!Nao avaliado"));
    e.fl();
    e.l(
        QStringLiteral("SAIDA:!_!Curado!_!Melhorado!_!Inalterado!_!A pedido!_!Decisao Medica!_!Evasao Data: "
                       "______/______/______Hora:_____:_____"));
    // Left open so that the size change to 12 for the next heading comes before this line is
    // ended.
    e.t(QStringLiteral("Transferencia:   !_!Tisiologia              !_! Psiquiatria               !_!Outros"));
    e.tam(12);
    e.fl();
    e.t(QStringLiteral("                           RELATORIO DE OPERACAO"));
    e.tam(8);
    e.fl();
    e.fl();
    e.l(QStringLiteral("Operacao-Tipo:") + prtRep('_', 103));
    e.fl();
    e.l(QStringLiteral("Cirurgiao.:") + prtRep('_', 50) + QStringLiteral("1o.Assist.") + prtRep('_', 45));
    e.fl();
    e.l(QStringLiteral("2o.Assist.") + prtRep('_', 50) + QStringLiteral("Instrumentador(a):") + prtRep('_', 40));
    e.fl();
    e.l(QStringLiteral("Anestesista:") + prtRep('_', 50) + QStringLiteral("Anestesia:") + prtRep('_', 43));
    e.fl();
    e.t(QStringLiteral("Data da Operacao: _________/_________/_________"));
    e.tam(12);
    e.fl();
    e.l(QStringLiteral("                         DESCRICAO DA OPERACAO"));
    e.tam(8);
    e.l(QStringLiteral(
        "                             (Tecnica, Ligaduras, Suturas, Drenagem, Fechamento e Intercorrencias)"));
    // Ten 115-wide rules with a blank line between each pair. Every rule but the first is preceded
    // by two line ends, so the last rule stays open and quebra()'s break lands on its line.
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            e.fl();
            e.fl();
        }
        e.t(prtRep('_', 115));
    }
    e.quebra();
}

void c(FolhaProntuario& f)
{
    // Sheet c is the anaesthesia record. It holds a short header, pre-operative fields, the agents
    // and liquids grid, a 25-row chart, a symbol legend, oxygen and transfusion lines, and a list
    // of drugs with a number and a blank for the amount.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(12);
    e.l(f.empresa);
    e.t(QStringLiteral("Pront.: ") + prtW(r.codigo, 7) + QStringLiteral(" ") + prtW(r.nome, 35) +
        QStringLiteral(" Admissao: ") + r.dtadm + QStringLiteral(" ") + r.hradm);
    e.tam(8);
    e.fl();
    e.l(QStringLiteral("Condicoes Pre-operatorias:") + prtRep('_', 62) +
        QStringLiteral("Risco(ASA):___________________"));
    e.fl();
    e.l(QStringLiteral("Tecnica de Anestesia:") + prtRep('_', 95));
    e.fl();
    e.l(QStringLiteral("Acidente-Incidente Justif.:") + prtRep('_', 89));
    // This separator is written above and below the liquids row. Its first column ends in '+'
    // where the heading rule just above uses '!'.
    const QString divisa = QStringLiteral(
        "---------------+--------!-------------------------------------------------------------"
        "------------------------!");
    e.l(QStringLiteral(
        "---------------!--------!---------------------------------------------------------------------------"
        "----------!SEQUENCIA"));
    e.l(QStringLiteral("Ag.Anestesicos !Oxigenio!"));
    e.l(divisa);
    e.l(QStringLiteral(
        " Liquido ! soluto/sangue!                                                                           "
        "          !"));
    e.l(divisa);
    // Exactly 15 dashes, the width of the label column, so the dashed chart rows draw a full line
    // across that column.
    const QString traco = prtRep('-', 15);
    // temperatura and escala are plain literals, read as UTF-8 when the row is built. rotulo is a
    // QString so it can hold traco.
    struct Grafico {
        QString rotulo;
        const char* temperatura;
        const char* escala;
    };
    const Grafico grafico[] = {
        {QStringLiteral("  Temperatura  "), "Co.", "240 "},
        {traco, "38 ", ""},
        {QStringLiteral("  P.arterial   "), "", "220 "},
        {QStringLiteral("     \\/        "), "", ""},
        {QStringLiteral("     /\\        "), "", "200 "},
        {traco, "36 ", ""},
        {QString(), "", "180 "},
        {QStringLiteral("    Pulso      "), "", ""},
        {QStringLiteral("      *        "), "", "160 "},
        {traco, "34 ", ""},
        {QString(), "", "140 "},
        {QStringLiteral("Inicio e fim   "), "", ""},
        {QStringLiteral("  Anestesia    "), "", "120 "},
        {QStringLiteral("      +        "), "", ""},
        {traco, "32 ", "100 "},
        {QString(), "", ""},
        {QStringLiteral("Inicio e fim   "), "", " 80 "},
        {QStringLiteral("  Operacao     "), "", ""},
        {QStringLiteral("     O         "), "", " 60 "},
        {traco, "30 ", ""},
        {QString(), "", " 40 "},
        {QStringLiteral("  Respiracao   "), "", ""},
        {QStringLiteral("     <>        "), "", " 20 "},
        {QString(), "", ""},
        {traco, "", "  0 "},
    };
    // Each entry becomes one ended line through prtGrafico, in array order.
    for (const Grafico& g : grafico)
        e.l(prtGrafico(g.rotulo, QString::fromUtf8(g.temperatura), QString::fromUtf8(g.escala)));
    // The legend frame: the SIMBOLOS rule, a row of column marks, then a closing rule of the same
    // length.
    e.l(QStringLiteral("SIMBOLOS") + prtRep('=', 103) + QStringLiteral("DURACAO!"));
    e.l(QStringLiteral("!                !                                 !                    !"));
    e.l(QStringLiteral("========") + prtRep('=', 103) + QStringLiteral("=======!"));
    e.l(
        QStringLiteral("OXIGENIO: inicio________Termino _________Lt. p/ Min.:________________N2O:_________________Ar "
                       "Comprimido________________"));
    e.fl();
    e.l(
        QStringLiteral("Paciente Transfundido: GS:________Rh______VOL_______OXIMETRO__________________________MONITOR "
                       "CARDIACO_________________"));
    e.fl();
    // Each line packs up to four items as name, dots, a number, a colon and a blank for the
    // amount. Columns are lined up by hand inside the literals, so changing one item's text can
    // shift the items after it on that line.
    e.linhas({
        "Abocath 18 ou 20....1040:____ Etrane  ml.........902:______ Methergin  amp........661:_____ Thionembutal 0.5g fr.667:___",
        "Atropina  amp........557:____ Fentanil amp 2ml...271:______ Perifix cat.G-16/18  .592:_____ Tracrium amp.........618:___",
        "Agua Bidestil. 10ml...6:_____ Fentanil Fr 10ml...811:______ Plasil  amp...........290:_____ Tilatil amp..........743:___",
        "Adrenalina  amp.....671:_____ Flebocortid 500mg...226:_____ Pavulom amp...........694:_____ Tubo endotraqueal....722:___",
        "Ampicilina 1g.......400:_____ Forane ml..........2475:_____ Prostigmine Amp.......670:_____ Valium  amp..........666:___",
        "Butterfly 19 ou 20.1022:_____ Glicose 50% amp........:_____ Polifix 2 vias........318:_____ Xilocaina  1% S/ad Fr.195:__",
        "Cateter oxigenio....798:_____ Quemicetina 1g......712:_____ Propofol.............1081:_____ Xilocaina 2% c/ad Fr..196:__",
        "Cefalotina 1g.......493:_____ Quelicin  Fr........664:_____ Zofram amp............622:_____ Xilocaina 5% 2ml amp..235:__",
        "Cefazolina 1g......1143:_____ Halotano  ml........668:_____ Ringer lactato 500m...674:_____",
        "Decadrom 4mg 2,5cc...65:_____ Inoval  amp.........353:_____ Seloquem amp..........635:_____ ",
        "Dolantina  amp......662:_____ Lasix  amp..........672:_____ Solucortef 500mg......765:_____ ",
        "Dormonid amp.........801:____ Ketalar 50mg fr 10ml.2476:____Soro glicosado 500ml..178:_____ ",
        "Droperidol amp.......675:____ Marcaina Pesd 0.5%amp.142:____Soro fisiol.  500ml...177:_____",
        "Dimorf 1mg ..........444:____ Marcaina 0.5% c/ad fr.144:____Syntocinon   amp......175:_____",
        "                              Marcaina 0.25%c/ad fr2478:____                              Sufenta amp............761:____",
        "                                                            Sulfato de Efedrina amp..832:__",
    });
    // Four blank lines before the closing date and anaesthetist line, which is left open for
    // quebra().
    e.vazias(4);
    e.t(
        QStringLiteral("Data: _______/_______/______                                      Anestesista - CRM "
                       "____________________________________"));
    e.quebra();
}

void d(FolhaProntuario& f)
{
    // Sheet d lists the materials and medicines used in surgery. After a header come medicines,
    // materials, sutures (FIOS), other equipment and video-surgery items, ending with the
    // surgeon's caption.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(12);
    e.l(f.empresa);
    e.t(QStringLiteral("Pront.: ") + r.codigo + QStringLiteral(" ") + prtW(r.nome, 35) + QStringLiteral(" Admissao: ") +
        r.dtadm + QStringLiteral(" ") + r.hradm);
    e.tam(12);
    e.fl();
    e.l(QStringLiteral("                    MATERIAL E MEDICAMENTOS USADO NA CIRURGIA"));
    e.t(QStringLiteral("                           ******** MEDICAMENTOS ******"));
    e.tam(8);
    e.fl();
    e.linhas({
        "Ampicilina  1g.........400:_________ Polisocel 500ml..........2723:____ Xilocaina 1% c/ad frasco........195:______",
        "Agua Bidestilada 10ml....6:_________ Rifocina 75mg ............759:____ Xilocaina 2% c/ad frasco........196:______",
        "Cefalotina 1g..........493:_________ Rifocina 500mg............760:____ ",
        "Cefazolina............1143:_________ Soro glicosado   fr.......178:____ ",
        "Furacim pomada 30g......79:_________ Solucortef 500mg fr.......765:____ ",
        "Hyalozima amp 2.000....296:_________ Syntocinon   amp..........175:____ ",
        "Iruxol pomada ..........97:_________ Solucao shiller ml........834:____ ",
        "Marcaina 0.5%  c/ad fr.142:_________ Tilatil amp...............743:____ ",
        "Marcaina 0.25% c/ad fr.143:_________ Vaselina  tb..............192:____",
        "Methergin  amp.........661:_________  ",
        "Quemicetina 1g.........712:_________  ",
    });
    // Prints a section heading at 12 points and returns to 8 before ending the line, so every list
    // under a heading is at 8.
    const auto titulo = [&e](const char* texto) {
        e.tam(12);
        e.t(QString::fromUtf8(texto));
        e.tam(8);
        e.fl();
    };
    titulo("                            ******** MATERIAIS ********");
    e.linhas({
        "Acido Asseptico ml.....731:_________ Gorro Descartavel...................:_____Transpore cm ....................999:_____",
        "Agulha Raque  25 ......837:_________ H202   ml........................660:_____Urofix SF Und...................2500:_____",
        "Agulha Raque No.26......22:_________ Lamina No. 15....................676:_____",
        "Agulha Raque No.27.....695:_________ Lamina No. 24....................107:_____",
        "Alcool Iodado ml.......658:_________ Luvas Procedimento par...........108:_____",
        "Algodao Bola Unid......997:_________ Luvas 7,5 e 8,0 pares............429:_____",
        "Azul de Metileno ml....998:_________ Mascara Descartaveis............1361:_____",
        "Atadura de crepom.......27:_________ Micropore cm.....................503:_____",
        "Borracha latex 1m.....1071:_________ Percloreto de Ferixo ml(emorgin)1177:_____",
        "Buterfly 19 ou 21.....1038:_________ Perifix (cateter peridural)......764:_____",
        "Cateter peridural und.2479:_________ Povidine Degermante ml..........2480:_____",
        "Comp. 07 Und...........654:_________ Povidine Topico ml...............599:_____",
        "Comp.5/6 Und...........653:_________ Propes descartavel par..........2446:_____",
        "Dreno Penrose .........379:_________ Saco para Hamper 100lt..........2724:_____",
        "Escova Descartavel....2691:_________ Saco Plastico 30lt..............2428:_____",
        "Esparadrapo  cm........197:_________ Seringa c/ag 03ml................600:_____",
        "Eurofix...............2553:_________ Seringa c/ag 05ml................170:_____",
        "Eter  ml...............659:_________ Seringa c/ag 10ml................242:_____",
        "Fita Umbilical Und.....322:_________ Seringa c/ag 20ml................263:_____",
        "Flagil 500mg..........1070:_________ Seringa de insulina com agulha......:_____",
        "Formol ml..............656:_________ Soro Fisiol.500ml................177:_____",
        "Gaze  Und...............85:_________ Sonda de Foley No 12 e 14........156:_____",
        "Gelfoam und............255:_________ Sonda de nelaton Und.............162:_____",
    });
    // The FIOS, OUTROS MATERIAIS and video headings get an extra blank line after them. The
    // MATERIAIS heading does not.
    titulo("                                   F I O S");
    e.fl();
    e.linhas({
        "                                       Mononylon Plas/ 3-0  / P1163T..2483:____ Seda         / 6-0 / P639T..2491:______",
        "Cromado       / 00   / 811T....2501:___Mononylon Plas/ 4-0  / P1111T..1164:____ Seda         / 4-0 / 789G...2492:______",
        "Cromado gast. / 00   / G113T....486:___Mononylon Plas/ 6-0  / P1698T..2484:____ Simples      / 0   / 854T...2493:______",
        "Cromado       / 1    / 803T....2481:___Mononylon     / 6-0  / Y14500..2485:____ Simples      / 00  / 843T...2494:______",
        "Cromado       / 0    / 802T....1157:___Monocril      / 3-0  / Y427H...2486:____ Simples Gast / 000 / G312T..2495:______",
        "Cromado       / 0    / 812T....1158:___Monocril      / 4-0  / Y496H...2487:____ Simples Gast / 00  / G313T..2496:______",
        "Cromado Gast. / 000  / G312T....489:___Monocril      / 5-0  / Y495-0..2488:____ Vicril       / 7-0 / J546G..2497:______",
        "Mononylon     / 00   / 14504T...754:___Prolene       / 0    / 8424T...1166:____ Vicril       / 0   / J340H..2498:______",
        "Mononylon     / 4-0  / 14502T..1160:___Prolene       / 00   / 8411T...1167:____ Vicril       / 00  / J339H..2499:______",
        "Mononylon     / 3-0  / 14503T..1161:___Prolene       / 2    / 3/846G..1168:____",
        "Mononylon     / 5-0  / 14501T..1162:___Polycot       / 0    / SPA45T..2489:____",
        "Mononylon inco/4-0   / P1611...1163:___Polycot       / 00   / SPA44T..2490:____ ",
        "Mononylon Plas./5-0  / P698T...2482:___Polycot       / 000  / SPA43T..1169:____ ",
    });
    titulo("                                OUTROS MATERIAIS");
    e.fl();
    e.l(QStringLiteral(
        "Bisturi Eletrico Bipolar: Uso Sim ( ) Nao ( )  Desfibrilador: Uso Sim ( ) Nao ( )  Aspirador.: Uso Sim ( )  "
        "Nao ( )"));
    // Two 112-wide rules with a blank line between them, for notes on other equipment.
    e.l(prtRep('_', 112));
    e.fl();
    e.l(prtRep('_', 112));
    titulo("                                  MATERIAIS DA VIDEO");
    e.fl();
    e.l(QStringLiteral("Glutaron Litro........821:________ Agua Destilada 500ml..1069:________"));
    e.l(QStringLiteral("Ringer lactado 500ml..674:________ Endozime ml...........2725:_______ CO2:________"));
    e.fl();
    e.l(QStringLiteral("Solucao Glicina 1,5%(2000ml)fr  728:__________"));
    // Two blank lines and the surgeon caption at 11 points, then back to 8 before the page break.
    e.tam(11);
    e.vazias(2);
    e.t(QStringLiteral("                                  Cirurgiao"));
    e.tam(8);
    e.quebra();
}

void e(FolhaProntuario& f)
{
    // Sheet e is the infection-control form. It starts with the same patient block as sheet b
    // under its own title, then has seven numbered sections of blanks and '(  )' boxes to mark.
    PrtEscrita e{f};
    prtBlocoPaciente(e, QStringLiteral("  ** CONTROLE DE INFECCAO  ** "));
    e.fl();
    e.tam(12);
    e.l(QStringLiteral("1o. DADOS DA HOSPITALIZACAO"));
    e.fl();
    e.l(QStringLiteral("    Data da Alta:_____/_____/_____ Hora: ______:______"));
    e.fl();
    e.l(QStringLiteral("    Diagnostico:_____________________________________________________________"));
    e.fl();
    e.l(QStringLiteral("    Cirurgia...:_____________________________________________________________"));
    e.fl();
    // Lines within a group follow directly. A single fl() between groups adds the blank lines the
    // form uses.
    e.linhas({"    Data da Cirurgia:______/______/______ Cirurgiao:______________",
              "    TIPO:", "    (  ) Limpa                     (  ) Potencialmente contaminado",
              "    (  ) Infectada                 (  ) Contaminada"});
    e.fl();
    e.linhas({"    Tipo de Anestesia:_____________________Anestesista:_______________________",
              "2o. OCORRENCIA DE INFECCAO:", "    (  ) Presente na Admissao      (  ) Nao Houve",
              "    (  ) Adquirida no Hospital     Data da Infeccao:_____/_____/_____"});
    e.fl();
    e.linhas({"3o. USO DE ANTIMICROBIANO:", "    (  ) Sim  (  ) Nao  (  ) Profilatico   (  ) Terapeutico"});
    e.fl();
    e.linhas({"    Especificar a droga/dose:_________________________________________________",
              "4o. PROCEDIMENTOS DE RISCOS:", "    (  ) Cateter Intravenoso  (  ) Entubacao Traqueal   (  ) Corticoide",
              "    (  ) Sonda Vesical        (  ) Nebulizacap inalacao (  ) Respiradores",
              "    (  ) Traqueostomia        (  ) Alimentacao parenteal(  ) Outros",
              "5o. LOCALIZACAO TOPOGRAFICA DA INFECCAO:",
              "    (  ) Ferida cirurgica     (  ) Ocular               (  ) Respiratoria",
              "    (  ) Cutanea nao cirurgica(  ) Ouvido               (  ) Urinaria",
              "    (  ) Gastro intestinal    (  ) Oral                 (  ) S.Nerv.Central",
              "6o. REALIZACAO DE CULTURA:",
              "    (  ) Sim  Material cultivado______________________________________________"});
    e.fl();
    e.linhas({"    (  ) Nao  Resultado_______________________________________________________",
              "7o. CONDICOES DE ALTA:", "    (  ) Cura       (  ) Obito devido a infeccao hospitalar",
              "    (  ) Melhora    (  ) Obito devido outra causa", "    (  ) Outros",
              "                                                 Data: _____/______/______",
              "    _____________________________", "         Medico Responsavel", "         Assinatura/carimbo"});
    // As in the other sheets, the break goes on the last line written, here the signature caption.
    e.quebra();
}

void f(FolhaProntuario& f)
{
    // Sheet f is the minibar consumption sheet. Its header is close to the patient block but adds
    // the procedure and the user name, followed by 18 product rows with four quantity columns and
    // two signature lines. Inside this function f names the parameter, not the function.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(12);
    e.l(prtW(f.empresa, 30) + QStringLiteral("  **   CONSUMO FRIGOBAR    ** ") + QStringLiteral(" Prontuario: ") +
        r.codigo);
    e.t(QStringLiteral("Pac: ") + prtW(r.nome, 30) + QStringLiteral(" Adm: ") + r.dtadm + QStringLiteral(" ") +
        r.hradm + QStringLiteral(" E.Civil: ") + prtW(r.ecivil, 1));
    e.tam(8);
    e.fl();
    e.l(QStringLiteral("Conv.: ") + prtW(r.convenio, 14) + QStringLiteral(" Mat: ") + prtW(r.matconv, 12) +
        QStringLiteral(" Plano: ") + prtW(r.plconv, 12) + QStringLiteral(" Dt.Nasc: ") + prtW(r.dtnas, 10));
    e.l(QStringLiteral("Leito: ") + r.leito + QStringLiteral(" Med.Assist.: ") + prtW(r.medico, 30) +
        QStringLiteral(" Responsavel: ") + prtW(r.responsavel, 25));
    e.l(QStringLiteral("Identidade: ") + prtW(r.identidade, 10) + QStringLiteral(" CPF: ") + prtW(r.cpf, 11) +
        QStringLiteral(" Prof.: ") + prtW(r.profissao, 15) + QStringLiteral(" Instrucao: ") + prtW(r.escolaridade, 1) +
        QStringLiteral(" Fone: ") + prtW(r.fone, 12));
    e.l(QStringLiteral("Endereco: ") + prtW(r.endereco, 35) + QStringLiteral(" ") + prtW(r.bairro, 20) +
        QStringLiteral(" ") + prtW(r.cidade, 20) + QStringLiteral(" ") + r.cep + QStringLiteral(" ") + r.uf);
    e.l(QStringLiteral("Filiacao: ") + prtW(r.pai, 25) + QStringLiteral("/") + prtW(r.mae, 25));
    // Left open so that code 18 is written on the procedure line before it ends. This sheet shows
    // f.nomeusuario where the patient block shows usuario.
    e.t(QStringLiteral("Proced..: ") + prtW(r.procedimento, 40) + QStringLiteral("/") + prtW(r.complemento, 45));
    e.car(18);
    e.l(QStringLiteral("Usuario.: ") + f.nomeusuario);
    e.fl();
    e.t(
        QStringLiteral("DISCRIMINACAO DO PRODUTO           QTDE.       ______/______/______  ______/______/______  "
                       "_____/______/______"));
    // Code 15 goes on the column-heading line, so the user line and column heading come after code
    // 18 and before code 15.
    e.car(15);
    e.fl();
    e.fl();
    struct Produto {
        const char* nome;
        const char* codigo;
    };
    // 18 rows: 15 named products, then three empty entries that prtProduto draws as underlines for
    // items written by hand. Salgado has no code, so its row is name and dots only.
    const Produto produtos[] = {{"Biscoito", "2413"},
                                {"Bombom", "1062"},
                                {"Cerveja", "1056"},
                                {"Iogurte", "1059"},
                                {"Refeicao", "1064"},
                                {"Cajuina", "1750"},
                                {"Whisky", "2331"},
                                {"Refrigerante", "1057"},
                                {"Vinho", "1549"},
                                {"Suco", "1065"},
                                {"Agua Mineral", "1323"},
                                {"Salgado", ""},
                                {"Todinho", "1061"},
                                {"Biscoito Waffer", "1711"},
                                {"Agua de coco", "2031"},
                                {"", ""},
                                {"", ""},
                                {"", ""}};
    // A line end goes before every row but the first, so one blank line separates the rows and the
    // last row is followed directly by the three blank lines below.
    bool primeiro = true;
    for (const Produto& p : produtos) {
        if (!primeiro)
            e.fl();
        primeiro = false;
        e.l(prtProduto(QString::fromUtf8(p.nome), QString::fromUtf8(p.codigo)));
    }
    e.vazias(3);
    e.l(
        QStringLiteral("Assinatura do Funcionario     _________________  ___________________ ______________________ "
                       "__________________"));
    e.vazias(2);
    e.t(
        QStringLiteral("Assinatura Paciente/Acomp.    _________________  ___________________ ______________________ "
                       "__________________"));
    e.quebra();
}

void g(FolhaProntuario& f)
{
    // Sheet g is the anamnesis form. It has a 10-point header, a 12-point title, and sections each
    // opened by a 79-dash rule with blank lines for writing. It never writes a page break,
    // whatever quebra holds.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(10);
    e.l(f.empresa);
    e.l(QStringLiteral("Paciente: ") + r.codigo + QStringLiteral(" ") + r.nome + QStringLiteral(" Admissao: ") +
        r.dtadm + QStringLiteral(" ") + r.hradm);
    e.tam(12);
    e.l(QStringLiteral("                       A N A M N E S E"));
    struct Secao {
        const char* titulo;
        int vazias;
    };
    // The second value is the number of blank lines under each title. Zero for the EXAME CLINICO
    // heading puts the next rule right under it.
    const Secao secoes[] = {{"     QUEIXA PRINCIPAL", 4},
                            {"HISTORICO DA DOENCA ATUAL", 4},
                            {" ANTECEDENTES FAMILIARES", 3},
                            {"ANTECEDENTES PESSOAIS", 3},
                            {"                     E X A M E   C L I N I C O", 0},
                            {"     EXAME GERAL", 4},
                            {"     EXAME LOCAL", 3},
                            {"  EXAMES COMPLEMENTARES", 6},
                            {"     DIAGNOSTICO", 4}};
    for (const Secao& s : secoes) {
        e.l(prtRep('-', 79));
        e.l(QString::fromUtf8(s.titulo));
        e.vazias(s.vazias);
    }
    // A last rule, then the TRATAMENTO title left open with t(), so the sheet ends on an
    // unfinished line.
    e.l(prtRep('-', 79));
    e.t(QStringLiteral("     TRATAMENTO"));
}

void h(FolhaProntuario& f)
{
    // Sheet h is the admission record in large type (16, 14 and 13 points). It lists the stay, the
    // insurance and the patient data, with most fields on their own line and blank lines between.
    // It ends with a line end and writes no page break.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(16);
    e.t(prtW(f.empresa, 30));
    e.tam(14);
    e.fl();
    e.fl();
    e.l(QStringLiteral("                     ** FICHA DE INTERNACAO ** "));
    e.fl();
    e.tam(14);
    e.l(QStringLiteral("              ***** DADOS DO PRONTUARIO *****"));
    e.tam(16);
    e.fl();
    e.l(QStringLiteral("Prontuário: ") + r.codigo);
    e.fl();
    e.l(QStringLiteral("Paciente: ") + r.pc_mat + QStringLiteral(" ") + prtW(r.nome, 37));
    // Falls back to pc_nome when pc_segurad is empty or only blanks.
    e.l(QStringLiteral("Segurado: ") + (r.pc_segurad.trimmed().isEmpty() ? r.pc_nome : r.pc_segurad));
    e.l(QStringLiteral("Admissão: ") + r.dtadm + QStringLiteral(" ") + r.hradm + QStringLiteral(" Leito: ") + r.leito);
    e.l(QStringLiteral("Procedimento: ") + r.pd_nome);
    e.l(QStringLiteral("Med.Assist.: ") + prtW(r.medico, 35));
    e.fl();
    e.tam(14);
    e.l(QStringLiteral("              ***** DADOS DO CONVENIO *****"));
    e.tam(13);
    e.fl();
    e.fl();
    e.l(QStringLiteral("Convênio: ") + prtW(r.convenio, 12) + QStringLiteral(" Mat: ") + r.matconv +
        QStringLiteral(" validade: ") + r.validade);
    e.fl();
    e.tam(14);
    e.l(QStringLiteral("              ***** DADOS DO PACIENTE *****"));
    e.tam(13);
    e.fl();
    e.fl();
    // Completed years; with no birth date the age is left for the pen.
    const int idade = idadeanos(r.nascimento, f.hoje);
    e.l(QStringLiteral("Dt.Nasc: ") + prtW(r.dtnas, 10) + QStringLiteral("  Idade: ") +
        (idade < 0 ? QString() : QString::number(idade) + QStringLiteral(" anos")));
    e.fl();
    e.l(QStringLiteral("Identidade: ") + r.identidade + QStringLiteral(" E.Civil: ") + prtW(r.ecivil, 1));
    e.fl();
    e.l(QStringLiteral("Instrucao: ") + prtW(r.escolaridade, 1) + QStringLiteral(" CPF: ") + prtW(r.cpf, 11) +
        QStringLiteral(" Prof.: ") + prtW(r.profissao, 15) + QStringLiteral(" Fone: ") + prtW(r.fone, 12));
    e.fl();
    e.l(QStringLiteral("Endereco: ") + prtW(r.endereco, 35) + QStringLiteral(" Bairro: ") + prtW(r.bairro, 20));
    e.fl();
    e.l(QStringLiteral("Cidade: ") + prtW(r.cidade, 20) + QStringLiteral(" UF: ") + r.uf + QStringLiteral(" CEP: ") +
        r.cep + QStringLiteral(" Natural.: ") + prtW(r.natural, 2));
    e.fl();
    e.l(QStringLiteral("Filiacao: ") + prtW(r.pai, 25) + QStringLiteral(" / ") + prtW(r.mae, 25));
    e.fl();
    e.l(QStringLiteral("Responsável: ") + prtW(r.responsavel, 30));
    e.fl();
    // The record's usuario field is used here, not the sheet's f.usuario.
    e.l(QStringLiteral("Usuário responsável pelo cadastro.: ") + r.usuario);
    e.fl();
}

void j(FolhaProntuario& f)
{
    // Sheet j collects discharge data. Its blanks cover date, time, reason for discharge, notes
    // for the bill and the person responsible. The closing notice is left open with t(), and no
    // page break is written.
    PrtEscrita e{f};
    const FichaProntuario& r = f.ficha;
    e.tam(10);
    e.l(f.empresa);
    e.l(QStringLiteral("Prontuario: ") + r.codigo + r.nome + QStringLiteral(" Admissao: ") + r.dtadm +
        QStringLiteral(" ") + r.hradm);
    e.l(QStringLiteral("                      ** DADOS DA ALTA DO PACIENTE **"));
    e.fl();
    e.l(QStringLiteral("Data da Alta..: _______/_______/_______    Hora: _______:________  "));
    e.vazias(2);
    e.l(QStringLiteral("Motivo da alta: [ ] Medica         [ ] A pedido "));
    e.fl();
    e.l(QStringLiteral("                [ ] Transferencia  [ ] Outro________________________________"));
    e.vazias(2);
    e.l(QStringLiteral("Obs.para conta: ____________________________________________________________"));
    e.vazias(2);
    e.l(QStringLiteral("Resp. p/ alta.: ____________________________________________________________"));
    e.vazias(2);
    e.t(QStringLiteral("E de fundamental importancia a entrega deste formulario na recepcao"));
}

}  // namespace folhapront

QStringList linhasetiquetas(const FichaProntuario& r, const QString& layout, int quantidade, const QString& usuario)
{
    // The label text as a list of lines. A layout other than "01" or "02", or a quantidade of zero
    // or less, returns an empty list.
    QStringList out;
    const auto sp = [](int n) { return espacos(n); };
    // Layout "01" prints two copies of each label side by side: each line is the left copy, a run
    // of blanks, then the right copy. Each label adds 12 entries (10 text lines and 2 empty), so
    // quantidade 3 gives 36.
    if (layout == QLatin1String("01")) {
        // These lines do not depend on the loop counter, so they are built once and repeated in
        // every label.
        const QString adm = QStringLiteral("Dt.Adm: ") + r.dtadm + QStringLiteral(" Hr: ") + r.hradm;
        const QString ident =
            QStringLiteral("Ident..: ") + prtW(r.identidade, 10) + QStringLiteral(" CPF: ") + prtW(r.cpf, 11);
        const QString ender = QStringLiteral("Enderec: ") + prtW(r.endereco, 35);
        const QString bairro = QStringLiteral("Bairro.: ") + prtW(r.bairro, 20) + QStringLiteral(" ") +
                               prtW(r.cidade, 20) + QStringLiteral(" ") + r.cep + QStringLiteral(" ") + r.uf;
        const QString fone = QStringLiteral("Fone...: ") + prtW(r.fone, 12) + QStringLiteral(" Usuario.: ") + usuario;
        const QString nasc = QStringLiteral("Dt. Nasc: ") + prtW(r.dtnas, 10);
        for (int i = 0; i < quantidade; ++i) {
            // Code 18 opens each label's first line and code 15 closes its sixth. The identity,
            // address, district and phone lines therefore always come after code 15, and the next
            // label's header after code 18.
            out << QString(QChar(18)) + QStringLiteral("Prontuario: ") + r.codigo + sp(23) +
                       QStringLiteral("Prontuario: ") + r.codigo;
            out << prtW(r.nome, 37) + sp(5) + prtW(r.nome, 37);
            // The left copy gives convenio 18 columns and the right copy only 14, with 2 blanks
            // between the copies.
            out << QStringLiteral("Cv: ") + prtW(r.convenio, 18) + QStringLiteral(" Mat: ") + prtW(r.matconv, 12) +
                       sp(2) + QStringLiteral("Cv: ") + prtW(r.convenio, 14) + QStringLiteral(" Mat: ") +
                       prtW(r.matconv, 12);
            out << adm + sp(14) + adm;
            out << QStringLiteral("Medico: ") + prtW(r.medico, 26) + sp(8) + QStringLiteral("Medico: ") +
                       prtW(r.medico, 26);
            out << nasc + sp(22) + nasc + QString(QChar(15));
            out << ident + sp(34) + ident;
            out << ender + sp(26) + ender;
            out << bairro + sp(16) + bairro;
            out << fone + sp(35) + fone;
            // Two empty entries separate one label from the next.
            out << QString() << QString();
        }
    } else if (layout == QLatin1String("02")) {
        // Layout "02" prints one copy per label, 9 entries each: 6 text lines then 3 empty. Code
        // 15 leads only the first line, and this layout has no code 18.
        for (int i = 0; i < quantidade; ++i) {
            out << QString(QChar(15)) + QStringLiteral("Prontuario: ") + r.codigo + QStringLiteral(" Adm: ") + r.dtadm +
                       QStringLiteral(" Hr: ") + r.hradm;
            out << prtW(r.nome, 37);
            out << QStringLiteral("Cv: ") + prtW(r.convenio, 18) + QStringLiteral(" Mat: ") + prtW(r.matconv, 12);
            out << QStringLiteral("Medico: ") + prtW(r.medico, 26);
            // Birth date, identity and CPF share one line here. Layout "01" splits them over two
            // lines.
            out << QStringLiteral("Dt. Nasc: ") + prtW(r.dtnas, 10) + QStringLiteral(" Ident: ") +
                       prtW(r.identidade, 10) + QStringLiteral(" CPF: ") + prtW(r.cpf, 11);
            out << QStringLiteral("Fone...: ") + prtW(r.fone, 12) + QStringLiteral(" Usuario.: ") + usuario;
            out << QString() << QString() << QString();
        }
    }
    return out;
}
