#pragma once
// One page of a tabbed window. The page owns its controls; the window hands it the record to show
// (load), has it empty its controls (clear) and has it write what they hold into the record to save
// (store). A page that only shows, or only collects, keeps the calls it has no use for as they are.
#include <QWidget>

namespace ui {

// A namespace of its own: a page's calls such as botao(this, ...) find the builders of its own
// window, not every ui:: function brought in by argument-dependent lookup.
namespace pagina {

template <class Shown, class Stored = Shown>
class Tab : public QWidget {
public:
    using QWidget::QWidget;

    virtual void load(const Shown&) {}
    virtual void clear() {}
    virtual void store(Stored&) const {}
};

}  // namespace pagina

using pagina::Tab;

}  // namespace ui
