#pragma once
// The report editor's twin opened from the main window, which neither stores nor prints.
#include "imaging/editor.h"

class Tfrmeditorreceita : public Tfrmeditor {
    Q_OBJECT
public:
    explicit Tfrmeditorreceita(QWidget* parent = nullptr);
};
