#pragma once
#include <QString>

// The program's run: splash, login window, data module, main window and the message loop,
// with `pasta` as the working folder. Returns the exit code.
int iniciaprograma(const QString& pasta);

// The application title; also the name under which copies of the program find each other.
QString titulo();
