#pragma once
// Windows are known by their class name; each subsystem registers the windows it builds, and the
// openers (menus, buttons) create them by name. A name with no window yet stays disabled.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

using FabricaJanela = std::function<std::unique_ptr<QDialog>()>;

void registrajanela(const QString& classe, FabricaJanela fabrica);
// Forgets a class (a window withdrawn, or a test's stand-in).
void desregistrajanela(const QString& classe);
bool janeladisponivel(const QString& classe);
// A new window of that class, or nullptr when none is registered.
std::unique_ptr<QDialog> criajanela(const QString& classe);
// Creates a window by class name, lets the caller fill it, shows it modally and frees it; its result
// code, or nothing when no window of that class is registered. A window opened over `pai` stays on
// top of it.
std::optional<int> executajanela(const QString& classe, const std::function<void(QDialog&)>& prepara = {},
                                 QWidget* pai = nullptr);

// Registers the windows of the foundation.
void registrajanelasfundacao();

// Helpers for openers that set a window's controls before showing it.
void definetexto(QObject& janela, const QString& controle, const QString& texto);
void habilita(QObject& janela, const QString& controle, bool habilitado);
void mostra(QObject& janela, const QString& controle, bool visivel);
// Text boxes (line or multi-line) that show their text but take no typing.
void somenteleitura(QObject& janela, const QString& controle);
// The point size of a control's font.
void definefonte(QObject& janela, const QString& controle, int pontos);
