#pragma once
// Answers a benchmark's print options with a PDF file, so a printout runs whole without a printer;
// messages go to the error stream and questions are answered No.
#include "platform/ui/dialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <cstdio>
#include <optional>

namespace benchsupport {

class ParaPdf : public ui::Script {
public:
    explicit ParaPdf(const QString& arquivo) : m_arquivo(arquivo) { ui::setScript(this); }
    ~ParaPdf() override { ui::setScript(nullptr); }
    void message(const QString& text, ui::MessageKind) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool question(const QString&) override { return false; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> file(const QString&, const QString&) override { return std::nullopt; }
    int dialog(QDialog& d) override
    {
        if (d.objectName() != QLatin1String("printOptions"))
            return QDialog::Rejected;
        d.findChild<QRadioButton*>(QStringLiteral("destFile"))->setChecked(true);
        d.findChild<QLineEdit*>(QStringLiteral("fileName"))->setText(m_arquivo);
        return QDialog::Accepted;
    }

private:
    QString m_arquivo;
};

}  // namespace benchsupport
