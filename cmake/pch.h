#pragma once
// The precompiled header of the libraries with windows: only the Qt headers that most sources use.
// Whole modules (<QtWidgets>...) make a header of hundreds of megabytes whose loading costs each
// source more than it saves.
#include "pch_regras.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
