#pragma once
// "Evolução modelo I": the eight sections of the evolution, two per row as on the paper record, and
// the order in which Tab walks them.
#include "consultation/editacons3/aba.h"

#include <QStringList>
#include <QWidget>

namespace ui {
class Memo;
}

class Abasecoes : public evolucao3::Aba {
    Q_OBJECT
public:
    explicit Abasecoes(QWidget* parent = nullptr);
    // The sections in column order: hp_cqp, hp_chd, hp_cexl, hp_cexg, hp_cantfam, hp_cantpes, hp_cexc, hp_cdt.
    QStringList textos() const;
    void mostra(const QStringList& textos);
    void somenteleitura(bool sim);
    void load(const Visitaevolucao3& v) override;
    void store(Evolucao3& e) const override;
    // "Exame Complementar": the exam lookup adds lines to it and the exam request prints it.
    QString exames() const;
    void acrescentaexame(const QString& exame);
    // The sections in the order of the printed record, with their printed titles.
    QList<std::pair<QString, QString>> impressas() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ui::Memo* mm_qp;
    ui::Memo* mm_hd;
    ui::Memo* mm_exl;
    ui::Memo* mm_exg;
    ui::Memo* mm_antfam;
    ui::Memo* mm_antpes;
    ui::Memo* mm_exc;
    ui::Memo* mm_dt;
};
