#pragma once
// Telemedicine: the one-page PDF of a prescription or exam request with its control key, and the
// e-mail that sends it to the patient.
//
// Entry points for the windows' buttons:
//   "Gerar receita em PDF" / "Gerar requisição PDF" / "Gerar receita PDF"   gerapdftelemedicina(doc)
//   "Enviar receita por email" / "Enviar por email" / "Enviar receita p/email"
//                                                                          enviapdftelemedicina(doc)
//   "Enviar via email" of the digital-certificate window                  enviaemail(doc) with
//       origem Certificadodigital (attaches "receita.pdf" of the working folder)
//   leaving the e-mail field                                               emailvalido(text); clear on false
// The same Documentotelemedicina is handed to both buttons of a window. The PDF-created word
// "criou" stays in the session's rettexto from generation to sending, as every window expects.
//
// The SMTP account is read from estacao.ini, group "email": servidor, porta (when absent 465 for the
// prescription window, 587 for the others; 465 means TLS from the start, any other port STARTTLS),
// usuario, senha, remetente (the sender address; the user when absent) and certificados (a PEM file
// of authorities to trust instead of the system's). The password is only handed to the mail library.
#include "platform/net/smtp.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QWidget;

enum class Origemtelemedicina {
    Atendimento,         // Tfrmeditaconsulta4: prescription rc2 or exam request ex2
    Receita,             // Tfrmreceita: its memo
    Certificadodigital,  // Tfrmgerareceitadigital: sends the PDF signed outside the program
};

struct Documentotelemedicina {
    Origemtelemedicina origem = Origemtelemedicina::Atendimento;
    bool exames = false;     // the attendance editor's exam request
    QString registro;        // lb_reg: the visit registration ("Receita" in a window opened from the menu)
    QString texto;           // the prescription or request text
    QString email;           // lb_email
    QString paciente;        // patient name
    QString pacientecodigo;  // lb_mat / ed_pac
    QString medico;          // attending physician's code (ed_medico); the prescription window signs
                             // with the logged professional usresp
    QString medicnome;       // physician's name in the e-mail
};

// "receita_" + registration zero-filled to 6 + ".pdf"; the exam request is "requisicao_" + ... so one
// is never sent as the other. The digital-certificate window's file is "receita.pdf".
QString nomepdftelemedicina(const Documentotelemedicina& doc);
// Control keys: in the PDF footer, and on the e-mail's "Chave:" line.
QString chavepdf(const Documentotelemedicina& doc);
QString chaveemail(const Documentotelemedicina& doc);
// The physician whose signature the page carries (empty: none).
QString medicoassinatura(const Documentotelemedicina& doc);

// False, with the message "Email inválido" shown, for a filled address that is not one; the window
// then clears its field.
bool emailvalido(const QString& email, QWidget* parent = nullptr);

// Draws the page into a PDF file; false with the reason in `erro` when it cannot be written.
bool escrevepdftelemedicina(const Documentotelemedicina& doc, const QString& caminho, QString* erro = nullptr);
// The generate button: checks, the PDF in the working folder, opened with the desktop's program,
// and rettexto "criou". False when refused or when the file could not be written (then told).
bool gerapdftelemedicina(const Documentotelemedicina& doc, QWidget* parent = nullptr);
// The send button: checks (text, e-mail, a PDF of this document generated), then enviaemail; a
// successful sending ends the "criou" word.
bool enviapdftelemedicina(const Documentotelemedicina& doc, QWidget* parent = nullptr);
// Sends the message with the PDF attached; tells success or failure. True when the server took it.
bool enviaemail(const Documentotelemedicina& doc, QWidget* parent = nullptr);

// The pieces of the message (exposed for the tests).
struct Contaemail {
    net::SmtpServer servidor;
    QString remetente;
};
Contaemail contaemail(Origemtelemedicina origem = Origemtelemedicina::Atendimento);
// `agora` is the database server's clock.
net::MailMessage mensagemtelemedicina(const Documentotelemedicina& doc, const QString& remetente,
                                      const QString& caminhoanexo, const QDateTime& agora);
