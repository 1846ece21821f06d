#pragma once
// The report editor's twin opened from the main window: it stores nothing and prints the report of
// the key an earlier editor left in the session.
#include "imaging/editor.h"

class Tfrmeditorreceita : public Tfrmeditor {
    Q_OBJECT
public:
    explicit Tfrmeditorreceita(QWidget* parent = nullptr);
};
