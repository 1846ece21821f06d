/*
 * Moves the process into a new temporary folder and fills the session with a fixed company,
 * address, user and date, clearing orientation, paper and left margin so each test sets only what
 * it varies; tests write inputs there with write() and name outputs with path().
 */
#pragma once
// A fresh working folder and a known session for each test; both are put back afterwards.
#include "foundation/regras/sessao.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class RelatorioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        // Copied before any field changes, so TearDown restores the whole session, not just these
        // fields.
        m_session = sessao();
        Sessao& s = sessao();
        s.emprazao = QStringLiteral("CLINICA SAO LUCAS LTDA");
        s.empendereco = QStringLiteral("Rua das Flores 100");
        s.empcidade = QStringLiteral("Recife");
        s.empuf = QStringLiteral("PE");
        s.uscodigo = QStringLiteral("ADM");
        s.datasis = QStringLiteral("05/03/2024");
        s.orientacao.clear();
        s.margemesq = 0;
        s.papel.clear();
        s.papelrel.clear();
    }
    void TearDown() override
    {
        sessao() = m_session;
        QDir::setCurrent(m_previous);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // ASSERT_TRUE can be used here only because write returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    Sessao m_session;
};
