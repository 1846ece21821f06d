#pragma once
// The program's application object: an exception that escapes an event handler (a database error in
// a click, a key or a window's show) is shown and the program goes on, with every open window and its
// text as they were, instead of ending.
#include <QApplication>

namespace ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// What the guard does with an escaped exception: rolls back what the failed handler left open on this
// thread's connections and tells the user, with the engine's text.
void reportFailure(const QString& text);

}  // namespace ui
