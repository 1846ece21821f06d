#pragma once
// Surgery bookings (cdagendacirurgia): the day's agenda list, the booking as its editor loads and
// saves it, the deletion, the hour count and the link to a hospital stay.
//
// Several workstations change the same bookings while each agenda shows a list that may be stale:
// every change is made only while the booking still is in a status that allows it (an edit, only
// while it is as the editor read it), and must change exactly one row; otherwise it is rolled back
// and refused with its message.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// ---- The agenda list ----

enum class OrdemAgenda { Sala, Medico, Data, Paciente };
enum class StatusAgenda { Agendada, Realizada, Confirmado, Todos };

struct FiltroAgenda {
    QDate data;
    QString medico;  // empty = every surgeon
    OrdemAgenda ordem = OrdemAgenda::Data;
    StatusAgenda status = StatusAgenda::Todos;
    QString hoje;  // today as "dd/MM/yyyy", the reference of the ages
};

inline constexpr int COLUNAS_AGENDA = 15;
inline constexpr int LINHAS_AGENDA = 499;  // bookings the grid holds
enum ColunaAgenda {
    AG_SALA = 0,
    AG_DATA = 1,
    AG_HORA = 2,
    AG_PACIENTE = 3,
    AG_CONVENIO = 4,
    AG_CIRURGIAO = 5,
    AG_PROCED = 6,
    AG_IDADE = 7,
    AG_ANEST = 8,
    AG_CARATER = 9,
    AG_STATUS = 10,
    AG_PRONT = 11,
    AG_USU = 12,
    AG_MAT = 13,
    AG_REGISTRO = 14
};
QStringList cabecalhosagenda();
// The bookings of the day in the grid's cells, at most LINHAS_AGENDA. A booking whose surgeon,
// insurer or procedure has no row is listed all the same.
QList<QStringList> leagendacirurgia(const FiltroAgenda& f);
// The observation memo of a booking; nothing when the booking no longer exists.
std::optional<QString> observacaocirurgia(int registro);

inline constexpr const char* MSG_JA_FECHADA = "Cirurgia já fechada ";
inline constexpr const char* MSG_SOMENTE_AGENDADA = "Alteração somente para cirurgia agendada";
inline constexpr const char* MSG_EXCLUSAO_AGENDADA = "Exclusão somente de cirurgia agendada";
inline constexpr const char* MSG_NAO_EXCLUIDA = "Cirurgia não excluida, tente novamente !";
inline constexpr const char* MSG_NAO_ENCONTRADA = "Cirurgia não encontrada, foi excluída !";
inline constexpr const char* MSG_NAO_AGENDADO = "Agendamento não Realizado !";
inline constexpr const char* MSG_ALTERADA = "Cirurgia alterada por outro usuário, tente novamente !";

// The refusal of the alter and confirm buttons for a listed status; "" when allowed.
QString recusaalteracao(const QString& status);
// The refusal of the close button; "" when allowed.
QString recusafechamento(const QString& status);
// The refusal of the deletion; "" when allowed.
QString recusaexclusao(const QString& status);

// The booking deleted with its audit row, unless it was closed meanwhile: "" when done, else the
// message after the rollback.
QString excluicirurgia(int registro, const QString& mat, const QString& nome, const QString& data, const QString& hora);

// ---- The booking editor ----

// The booking as the editor holds it: masked fields as displayed, radio choices as their codes.
struct Cirurgia {
    QString ed_reg, ed_fazer;  // key and mode letter ("A", "C", "F"; empty = new)
    QString ed_codigo, ed_nome, ed_data, ed_hora, ed_dtnasc, ed_fone;
    QString ed_conv, ed_proced, ed_medico, ed_diag1, ed_anest, ed_acomod, Memo1;
    QString sangue = QStringLiteral("N"), opme = QStringLiteral("N"), video = QStringLiteral("N"),
            uti = QStringLiteral("N"), reoperacao = QStringLiteral("N"), mudanca = QStringLiteral("N");
    QString ed_hi, ed_hf, ed_duracao;
    QString sala, carater = QStringLiteral("E"), anestesia = QStringLiteral("G"), porte = QStringLiteral("P"),
                  contaminacao = QStringLiteral("LP");
    QString ed_aux, ed_ins, ed_circulante, ed_pront;
};

// A stored booking with the names the editor shows beside its codes.
struct CirurgiaLida {
    Cirurgia c;
    QString lb_conv, lb_medico, lb_proced, lb_anest;
    QString status;
    QVariantMap gravada;  // the columns an edit rewrites, as stored when read
};
std::optional<CirurgiaLida> lecirurgia(int registro);

// The save's checks in order; "" when all pass.
QString verificacirurgia(const Cirurgia& c);

// What leaving the editor's fields checks, asked again of what a save is to write (a key that saves
// leaves no field): the booked time and any typed start, end and duration real times, a typed birth
// date real, and the patient, insurer, procedure, surgeon, anesthetist, accommodation, CID-10 leaf and
// stay zero-filled in place and existing. A value still as stored in `lida` stays. "" when all pass.
// Throws db::DbError.
QString conferecirurgia(Cirurgia& c, const QVariantMap& lida);

struct GravacaoCirurgia {
    bool gravada = false;
    bool recusada = false;  // changed meanwhile by another workstation: the editor closes
    QString mensagem;
};
// Inserts a new booking (status "AG") or updates the one of ed_reg in its mode, in one transaction,
// after `verificacirurgia` and `conferecirurgia` (their message; nothing written).
// `hoje` is the booking date of a new one ("dd/MM/yyyy"). An edit changes the booking only while it
// is still as `lida` (CirurgiaLida::gravada) holds it; a booking changed meanwhile at another
// workstation is refused with MSG_ALTERADA and nothing is written.
GravacaoCirurgia gravacirurgia(const Cirurgia& c, const QString& hoje, const QVariantMap& lida);

// "Para as hh qt: n": bookings of the day whose time begins with the same hour.
QString contahora(const QDate& data, const QString& hora);

// ---- The stay link ----

struct ProntuarioCirurgia {
    bool existe = false;
    QString recusa;    // the stay is another patient's
    QString lb_pront;  // name, admission date and time
};
// The stay typed for a booking (zero-filled number).
ProntuarioCirurgia leprontuariocirurgia(int registro, const QString& pront);
// The name of the patient of a stay (`cdprt`), or nothing. Throws db::DbError.
std::optional<QString> nomeprontuario(const QString& pront);

inline constexpr const char* MSG_OUTRO_PACIENTE = "Este prontuário é de outro paciente !";
inline constexpr const char* MSG_PRONT_NAO_GRAVADO = "Prontuário não informado na cirurgia, tente novamente !";

// The stay number stored in the booking with its audit row: "" when done, else the message.
QString gravaprontuariocirurgia(int registro, const QString& pront, const QString& nome, const QString& data,
                                const QString& hora);
