// The desk's refresh tick writes and repaints only the rows that changed, its day statement and the
// cashier's day view's lists stay prepared while their window lives, and what they show is what a
// fresh read gives.
#include "balcao.h"
#include "frontdesk/regras/agenda.h"
#include "platform/ui/grid.h"

#include <QAbstractItemModel>
#include <QPaintEvent>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <functional>
#include <optional>

using namespace recepcao_teste;

namespace {

// The paints a widget receives and the region they cover.
class Pinturas : public QObject {
public:
    // The filter is installed on construction and never removed by hand. Destroying a QObject
    // removes it from the filters it was installed as.
    explicit Pinturas(QWidget* w) { w->installEventFilter(this); }
    int quantas = 0;
    QRegion regiao;
    void zera()
    {
        quantas = 0;
        regiao = QRegion();
    }

protected:
    // Each paint event is counted and its region added to the union. Returning false lets the
    // widget paint as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++quantas;
            regiao += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// The statements the program's own attachment holds prepared whose text contains `trecho`, by id.
QList<qlonglong> preparadas(const QString& trecho)
{
    // Reads Firebird's monitoring table for this connection's own statements. The query that does
    // the reading is excluded by its mon$statements text.
    QList<qlonglong> r;
    for (const QVariantMap& m :
         db::rows(DM().bdqhm(), QStringLiteral("select mon$statement_id, mon$sql_text from mon$statements "
                                               "where mon$attachment_id = current_connection"))) {
        const QVariant t = m.value(QStringLiteral("mon$sql_text"));
        // The statement text may come back as a byte array, which is decoded as UTF-8 before the
        // search.
        const QString texto = t.typeId() == QMetaType::QByteArray ? QString::fromUtf8(t.toByteArray()) : t.toString();
        if (texto.contains(trecho, Qt::CaseInsensitive) && !texto.contains(QLatin1String("mon$statements")))
            r << m.value(QStringLiteral("mon$statement_id")).toLongLong();
    }
    // Sorted ids let two calls compare equal when the same statements are still prepared. An
    // unchanged id means the statement was not prepared again.
    std::sort(r.begin(), r.end());
    return r;
}

// The grid's columns in order: column c must show kCampos[c]. Column 3, pc_nome, is the cell whose
// item is tracked below.
const char* const kCampos[] = {
    "hp_status_atend", "hp_hora",         "hp_cr",        "pc_nome",    "cv_nome",     "idade",  "pc_celular",
    "pc_fone",         "hp_tempo_espera", "hp_descricao", "hp_usuario", "hp_registro", "hp_mat", "hp_usuario_agendou",
    "hp_dtconsulta"};

class AtualizacaoBalcao : public Balcao {
protected:
    QTableWidget* grade(Tfrmagendaconsulta& d) { return child<QTableWidget>(d, QStringLiteral("DBGrid1")); }
    // The list and its grid hold what a fresh read of the day gives, in its order.
    void confereigual(Tfrmagendaconsulta& d)
    {
        // The expected content comes from a fresh read of physician 0001's day with the same prm09
        // and date the desk uses.
        const QList<QVariantMap> lidas = agenda::visitasdodia(QStringLiteral("0001"), dia, sessao().prm09, hoje);
        ASSERT_EQ(d.lista()->quantas(), lidas.size());
        ASSERT_EQ(grade(d)->rowCount(), lidas.size());
        for (int i = 0; i < lidas.size(); ++i) {
            EXPECT_EQ(d.lista()->linha(i), lidas.at(i)) << i;
            for (int c = 0; c < int(std::size(kCampos)); ++c) {
                QTableWidgetItem* it = grade(d)->item(i, c);
                ASSERT_NE(it, nullptr) << i << " " << c;
                EXPECT_EQ(it->text(), ui::cellText(lidas.at(i).value(QString::fromLatin1(kCampos[c]))))
                    << i << " " << c;
            }
        }
    }
};

TEST_F(AtualizacaoBalcao, ATickWritesAndRepaintsOnlyTheRowsThatChanged)
{
    // One kind of change made between the desk's first read and its tick, with the effects the
    // grid must show.
    struct Caso {
        const char* nome;
        std::function<void()> muda;
        // The registers whose rows are written again in place; none: any (the rows changed order).
        std::optional<QSet<int>> reescritas;
        int inseridas = 0;
        int removidas = 0;
        // -1 means no row is current afterwards; linhaatual then gives a register of 0.
        int atual = 900602;    // the register under the cursor after the tick
        bool inteira = false;  // the changed rows painted whole: their colours changed
    };
    // Builds a change that runs one SQL statement.
    const auto muda = [](const char* sql) { return [sql] { executa(QString::fromLatin1(sql)); }; };
    // "a visit booked earlier" is at 07:00, ahead of 08:00, so it is one insertion at the top with
    // no rewrites. "a visit moved to the end" changes the order, so the checks on rewrites are
    // skipped.
    const Caso casos[] = {
        {"nothing changed", [] {}, QSet<int>{}},
        {"a state changed", muda("update cdhistp set hp_status_atend = '3' where hp_registro = 900603"),
         QSet<int>{900603}, 0, 0, 900602, true},
        {"a description changed", muda("update cdhistp set hp_descricao = 'OUTRA' where hp_registro = 900601"),
         QSet<int>{900601}},
        {"a visit booked earlier",
         [this] {
             NovaVisita v{900604, QStringLiteral("000004"), dia};
             v.hora = QStringLiteral("07:00");
             inserevisita(v);
         },
         QSet<int>{}, 1},
        {"a visit no longer listed", muda("update cdhistp set hp_cr = 'X' where hp_registro = 900601"), QSet<int>{}, 0,
         1},
        {"the visit under the cursor no longer listed",
         muda("update cdhistp set hp_cr = 'X' where hp_registro = 900602"), QSet<int>{}, 0, 1, -1},
        {"a visit moved to the end", muda("update cdhistp set hp_hora = '11:00' where hp_registro = 900601"),
         std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from the same three visits; their cdmvmex rows are deleted before the
        // visits themselves.
        executa(QStringLiteral("delete from cdmvmex where mex_registro between 900601 and 900604"));
        executa(QStringLiteral("delete from cdhistp where hp_registro between 900601 and 900604"));
        const char* horas[] = {"08:00", "09:00", "10:00"};
        for (int i = 0; i < 3; ++i) {
            // Patients 000003 to 000005 at 08:00, 09:00 and 10:00: for example, i = 2 gives 900603
            // for 000005 at 10:00.
            NovaVisita v{900601 + i, QStringLiteral("00000%1").arg(i + 3), dia};
            v.hora = QString::fromLatin1(horas[i]);
            inserevisita(v);
        }
        auto d = balcao(QStringLiteral("0001"), dia);
        d->lista()->selecionalinha(linhade(*d, 900602));
        // Pending events are handled before the signals and the paint filter are attached, so only
        // what the tick causes is counted.
        QApplication::processEvents();
        ASSERT_EQ(d->lista()->quantas(), 3);
        QHash<int, QTableWidgetItem*> antes;
        for (int i = 0; i < 3; ++i)
            antes.insert(d->lista()->linha(i).value(QStringLiteral("hp_registro")).toInt(), grade(*d)->item(i, 3));
        QList<int> mudadas;
        int inseridas = 0, removidas = 0;
        QAbstractItemModel* m = grade(*d)->model();
        // Every row reported by dataChanged is collected. Insertions and removals are counted by
        // the size of each reported range.
        QObject::connect(m, &QAbstractItemModel::dataChanged, d.get(), [&](const QModelIndex& a, const QModelIndex& b) {
            for (int r = a.row(); r <= b.row(); ++r)
                mudadas << r;
        });
        QObject::connect(m, &QAbstractItemModel::rowsInserted, d.get(),
                         [&](const QModelIndex&, int a, int b) { inseridas += b - a + 1; });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, d.get(),
                         [&](const QModelIndex&, int a, int b) { removidas += b - a + 1; });
        Pinturas pinturas(grade(*d)->viewport());

        c.muda();
        d->Timer1Timer();
        QApplication::processEvents();

        confereigual(*d);
        EXPECT_EQ(inseridas, c.inseridas);
        EXPECT_EQ(removidas, c.removidas);
        EXPECT_EQ(d->linhaatual().value(QStringLiteral("hp_registro")).toInt(), c.atual == -1 ? 0 : c.atual);
        // Cases without an expected set stop after the content, count and cursor checks.
        if (!c.reescritas)
            continue;
        QSet<int> reescritas;
        for (int r : mudadas) {
            // A new row's cells are written as it comes; only the rows listed before count here.
            const int reg = d->lista()->linha(r).value(QStringLiteral("hp_registro")).toInt();
            if (antes.contains(reg))
                reescritas.insert(reg);
        }
        EXPECT_EQ(reescritas, *c.reescritas);
        // The rows left alone keep their cells.
        QRegion linhasmudadas;
        for (int i = 0; i < d->lista()->quantas(); ++i) {
            const int reg = d->lista()->linha(i).value(QStringLiteral("hp_registro")).toInt();
            if (antes.contains(reg) && !c.reescritas->contains(reg))
                EXPECT_EQ(grade(*d)->item(i, 3), antes.value(reg)) << reg;
            // The full-width viewport rectangle of each row that had to be rewritten.
            if (c.reescritas->contains(reg))
                linhasmudadas += QRect(0, grade(*d)->rowViewportPosition(i), grade(*d)->viewport()->width(),
                                       grade(*d)->rowHeight(i));
        }
        // Nothing changed, nothing painted; only the changed rows are painted, whole when their
        // colours changed.
        if (c.inseridas == 0 && c.removidas == 0) {
            // A paint happens exactly when some row was rewritten, and never outside those rows.
            EXPECT_EQ(pinturas.quantas == 0, c.reescritas->isEmpty());
            EXPECT_TRUE(pinturas.regiao.subtracted(linhasmudadas).isEmpty());
            if (c.inteira)
                EXPECT_TRUE(linhasmudadas.subtracted(pinturas.regiao).isEmpty());
        }
    }
}

TEST_F(AtualizacaoBalcao, TheDayStatementStaysPreparedAcrossTicks)
{
    inserevisita(NovaVisita{900611, QStringLiteral("000003"), dia});
    auto d = balcao(QStringLiteral("0001"), dia);
    d->Timer1Timer();
    // The join fragment identifies the day statement; after the first tick it is prepared exactly
    // once.
    const QList<qlonglong> primeira = preparadas(QStringLiteral("join cdresp on hp_medico = rp_codigo"));
    EXPECT_EQ(primeira.size(), 1);
    inserevisita(NovaVisita{900612, QStringLiteral("000004"), dia});
    d->Timer1Timer();
    // The same statement id after a second tick means it was reused, not prepared again, yet the
    // new visit still shows in the two rows counted next.
    EXPECT_EQ(preparadas(QStringLiteral("join cdresp on hp_medico = rp_codigo")), primeira);
    EXPECT_EQ(d->lista()->quantas(), 2);
    confereigual(*d);
}

TEST_F(AtualizacaoBalcao, TheDayViewsListsStayPreparedAcrossRefreshes)
{
    // Requisition 990101 at 10:00 exists before the day view opens, so its list starts with one
    // row.
    executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico) "
                           "values ('990101', '000003', :d, '10:00', '01', '0001')"),
            {{"d", hoje}});
    const QStringList trechos{QStringLiteral("from cdprt"), QStringLiteral("from cdcontapc"),
                              QStringLiteral("from cdrequisicao"), QStringLiteral("from cdmvmex")};
    // Runs while the day view is open. It checks that each of the four lists has one prepared
    // statement, then adds a 09:00 requisition and refreshes with btpd.
    user.onDialog[QStringLiteral("frmagendaexameconsulta")] = [&](QDialog& j) {
        QList<QList<qlonglong>> antes;
        for (const QString& t : trechos) {
            antes << preparadas(t);
            EXPECT_EQ(antes.last().size(), 1) << qPrintable(t);
        }
        auto* rq = child<QTableWidget>(j, QStringLiteral("DBGrid3"));
        EXPECT_EQ(rq->rowCount(), 1);
        executa(QStringLiteral("insert into cdrequisicao (rq_codigo, rq_mat, rq_data, rq_hora, rq_conv, rq_medico) "
                               "values ('990102', '000004', :d, '09:00', '01', '0001')"),
                {{"d", hoje}});
        child<QPushButton>(j, QStringLiteral("btpd"))->click();
        // After the refresh, every list keeps the same statement ids.
        for (int i = 0; i < trechos.size(); ++i)
            EXPECT_EQ(preparadas(trechos.at(i)), antes.at(i)) << qPrintable(trechos.at(i));
        EXPECT_EQ(rq->rowCount(), 2);
        // Stops before the item checks when the count is wrong, since item() would then be null.
        if (rq->rowCount() != 2)
            return 0;
        // In time order, the columns shown as the statement names them.
        EXPECT_EQ(rq->item(0, 0)->text(), QStringLiteral("09:00"));
        // Column 10 holds the requisition code: 990102 at 09:00 comes first, ahead of 990101.
        EXPECT_EQ(rq->item(0, 10)->text(), QStringLiteral("990102"));
        EXPECT_EQ(rq->item(1, 10)->text(), QStringLiteral("990101"));
        return 0;
    };
    executajanela(QStringLiteral("Tfrmagendaexameconsulta"));
}

}  // namespace
