#pragma once
// The surgical map: the bookings of a period, filtered and ordered, as the fixed-width lines of the
// printed map with their group totals.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

enum class OrdemMapa { Sala, Medico, Data, Paciente, Convenio };
enum class StatusMapa { Aberto, Realizadas, Confirmado, Todos };
enum class FormatoMapa { Completo, Lista, Resumo };

struct FiltroMapa {
    QDate inicio, fim;
    // Empty = all. Codes compared for equality with the stored ones.
    QString medico, conv, anest, proced, sala, carater, sangue, anestesia, porte, pot, opme, video, uti;
    OrdemMapa ordem = OrdemMapa::Sala;
    StatusMapa status = StatusMapa::Aberto;
};

// The bookings of the map in print order (booking columns with rp_nome, cv_nome and pd_nome).
QList<QVariantMap> lemapacirurgico(const FiltroMapa& f);

// The column line of a format's page header (empty for "Resumo").
QString colunasmapa(FormatoMapa formato);
// One booking as a body line of "Lista" or "Completo".
QString linhamapa(FormatoMapa formato, const QVariantMap& r);
// The group of a booking in an order; empty for the patient order, which has no groups.
QString grupomapa(OrdemMapa ordem, const QVariantMap& r);
// "          Total da Sala:            2" and the like.
QString totalgrupomapa(OrdemMapa ordem, int quantidade);
QString totalimpressaomapa(int quantidade);
inline constexpr const char* LEGENDA_MAPA =
    "Legenda: CAR-carater, SNG-sangue, OPM-prótese, VID-vídeo, UTI-uti, "
    "REO-reoperação, CTM-contaminação, POR-porte, ANE-anestesia";

// The lines of the body, in order: a booking's line, a group total (followed by an empty line), and
// at the end an empty line and the print total. "Resumo" gives only the totals.
struct LinhaMapa {
    enum Tipo { Cirurgia, TotalGrupo, Vazia, TotalGeral } tipo;
    QString texto;
};
QList<LinhaMapa> corpomapa(FormatoMapa formato, OrdemMapa ordem, const QList<QVariantMap>& cirurgias);
