#pragma once
// The sector (cost centre) field of the bed-move windows, checked as it is left.
class QLabel;
class QWidget;
namespace ui {
class Edit;
}

// Zero-fills a typed code to 3 and shows its name; an unknown code shows "Setor/Centro de custo não
// existe" and empties the field. An empty field is left alone.
void conferesetor(ui::Edit* ed_setor, QLabel* lb_setor, QWidget* pai);
