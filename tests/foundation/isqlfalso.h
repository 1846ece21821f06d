#pragma once
#include <QDir>
#include <QFile>
#include <QString>

// A stand-in for isql-fb that notes its command line and the password it was given, in `pasta`, and
// makes the (empty) database file its script creates. With `esperaNaImagem`, it keeps the image
// database's file open and waits there, as a long creation would.
inline QString isqlfalso(const QString& pasta, bool esperaNaImagem = false)
{
    const QString script = QDir(pasta).absoluteFilePath(QStringLiteral("isql-falso.sh"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + pasta.toUtf8() +
            "/args'\n"
            "printf '%s\\n' \"$ISC_USER:$ISC_PASSWORD\" >> '" +
            pasta.toUtf8() +
            "/env'\n"
            "for a; do script=\"$a\"; done\n"
            "banco=$(sed -n \"s/^CREATE DATABASE '\\([^']*\\)'.*/\\1/p\" \"$script\")\n"
            "[ -z \"$banco\" ] || : > \"$banco\"\n" +
            (esperaNaImagem ? "case \"$banco\" in *bdqhmimg*) exec 3>>\"$banco\"; exec sleep 600;; esac\n" : ""));
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}
