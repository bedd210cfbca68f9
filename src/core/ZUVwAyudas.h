#pragma once

#include "core/VentanaSecundaria.h"

#include <QStringList>
#include <QUrl>

namespace core
{

// The maker's help pages and the remote-assistance helpers. Links are built on
// an https endpoint taken from the settings; helpers are started only from
// their defined paths (or the paths the settings give), without a shell.
class Ayudas
{
public:
    // An https address from the setting `ajuste`; anything else (no setting,
    // another scheme, no host) gives `predeterminada`.
    static QUrl direccionSegura(const QString &ajuste, const QString &predeterminada);
    // The service host: setting "AyudaServidor".
    static QUrl servidor();
    // The service address of a page key ("ir.zuv.tuto", ...), ending in "?n=<key>".
    static QUrl direccion(const QString &clave);
    // The page key of a button of the help window ("" for none).
    static QString claveBoton(int indice);
    // The helper program of buttons 4 to 7: setting "AyudaAsistencia<n>", else
    // "Plugins ASIS-AR<n>.exe" in the program folder; "" for other buttons.
    static QString programaBoton(int indice);

    // What a button does: starts its helper when the file is there, otherwise
    // opens its page. Failures are ignored.
    static void pulsar(int indice);

    // Opens an address on the desktop, ignoring failures.
    static void abrir(const QUrl &direccion);
};

// The help window: the maker's support contact and thirteen buttons to its
// pages and to the remote-assistance helpers. Esc and Ctrl+Q close it; F1
// does nothing here.
class ZUVwAyudas : public VentanaSecundaria
{
    Q_OBJECT

public:
    explicit ZUVwAyudas(QWidget *padre = nullptr);
    // Makes it the launcher's window code 1; called once at start-up.
    static void registrar();
};

} // namespace core
