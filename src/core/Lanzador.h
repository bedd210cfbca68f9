#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace core
{

// Window codes of the modal-window launcher.
enum CodigoVentana : int {
    VentanaAyudas = 1,
    VentanaAcerca = 2,
    VentanaContrasena = 4,
    VentanaEntidades = 5,
    VentanaError = 6,
    VentanaOpciones = 8,
    VentanaUsuarios = 9,
    VentanaDocumentosAdmin = 11,
    VentanaDocumentosGuardar = 12,
    VentanaDocumentosImprimirTodos = 13,
    VentanaDocumentosPendientes = 14,
    VentanaPrescripciones = 15,
    VentanaFormulario = 16,
    VentanaRefCIE10 = 17,
};

// Builds a fresh window of a code (each opening gets a new instance); the
// launcher shows it modally and deletes it when it closes.
using FabricaVentana = std::function<QDialog *(QWidget *padre)>;

// True for the codes of the table above; any other code opens nothing.
bool codigoVentanaValido(int codigo);
// The codes of the table, in order; each can be launched by a menu, a key or
// a caller, so the program does not start while one has no factory.
QList<int> codigosVentana();
// The window a code opens ("ZUVwEntidades"); "" outside the table.
QString nombreVentana(int codigo);
// Whoever builds a window registers its factory here, once, at start-up.
// Refused (false) for a code outside the table and for a code that already
// has one. The error window (6) is registered by the launcher itself.
bool registrarVentana(CodigoVentana codigo, FabricaVentana fabrica);
// registrarVentana() at start-up: a refused registration is noted
// (core::anotarRegistro), and the program does not start.
void instalarVentana(CodigoVentana codigo, FabricaVentana fabrica);
// A code as the start-up messages name it: "ventana 5 (ZUVwEntidades)".
QString descripcionVentana(int codigo);
bool ventanaRegistrada(int codigo);
// A new window of `codigo`, or nullptr when the code has none.
QDialog *crearVentana(int codigo, QWidget *padre);

// Puts `fabrica` in the place of the factory of `codigo` for as long as it
// lives (an empty one leaves the code without a window) and puts the original
// back when it goes. Tests use it to replace one window.
class SustitucionVentana
{
public:
    SustitucionVentana(CodigoVentana codigo, FabricaVentana fabrica);
    ~SustitucionVentana();
    SustitucionVentana(const SustitucionVentana &) = delete;
    SustitucionVentana &operator=(const SustitucionVentana &) = delete;

private:
    CodigoVentana m_codigo;
    FabricaVentana m_original;
};

// "l¶t¶w¶h" in whole twips (negative numbers keep their sign), and back.
QString areaTexto(int izquierda, int arriba, int ancho, int alto);
bool leerArea(const QString &texto, QRect *twips);
// The screen rectangle of a window (frame included), in twips.
QRect areaVentana(const QWidget *ventana);

// Covers the caller's rectangle (twips) with the dimming backdrop `APLwSysLB`
// and shows the window of `codigo` modally over it; returns when it has been
// closed and the backdrop is gone. A code without a window opens nothing.
void proVentanaModalMostrar(CodigoVentana codigo, int izquierda, int arriba, int ancho, int alto);
// The same road for an already prepared window factory (the error reporter's
// filled error window).
void mostrarSobreFondo(CodigoVentana codigo, const QRect &areaTwips, const FabricaVentana &fabrica);

// Translucency of a window: `activar` without colour-key mode sets alpha
// `alfa` (0-255); `activar` false brings the window back to 255. The
// colour-key mode has no counterpart here and leaves the window as it is.
void proVentanaTransparencia(QWidget *ventana, bool activar, bool modoColorClave, int alfa,
                             const QColor &colorClave = QColor());
// Gives `ventana` the icon resource `recurso` ("IconoAPL"); with
// `tambienPropietario` also the top-most window it belongs to.
void proVentanaIcono(QWidget *ventana, const QString &recurso, bool tambienPropietario);

} // namespace core
