#pragma once

#include "ui/Colores.h"

#include <QFrame>
#include <QString>

class QFont;
class QLabel;
class QPlainTextEdit;

namespace ui
{
class BotonPlano;
}

namespace core
{

// The look the sign-in window and its panels share: colours as VB numbers
// (R + 256*G + 65536*B) and the few kinds of control they are built from.
namespace EstiloInicioSesion
{

inline constexpr int kBlanco = ui::paleta::kBlanco;
inline constexpr int kVerde = ui::paleta::kVerdeGuardar;
inline constexpr int kRojo = ui::paleta::kRojoFalta;
inline constexpr int kRojoEncima = ui::paleta::kRojoCierre;
inline constexpr int kGrisBoton = ui::paleta::kGrisFondo;
inline constexpr int kTextoOscuro = ui::paleta::kGrisCarbon;
inline constexpr int kBorde = ui::paleta::kGrisBorde;
inline constexpr int kBordeFoco = ui::paleta::kGrisAzulado;
inline constexpr int kBordeFalta = ui::paleta::kRojoFalta;
inline constexpr int kCuentaActiva = ui::paleta::kGrisPizarra;
inline constexpr int kCuentaInactiva = ui::paleta::kPlata;
inline constexpr int kAzul = ui::paleta::kAzulEnlace;
inline constexpr int kRojoError = ui::paleta::kRojoError;

// A label on a transparent ground.
QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, int color,
                 const QFont &fuente);
// A flat button with one back colour, its hover colour and one text colour.
ui::BotonPlano *botonPlano(QWidget *padre, const QString &nombre, const QString &texto, int fondo,
                           int encima, int colorTexto, const QFont &fuente);
// "Open Sans" 11.25 in white.
ui::BotonPlano *botonPlano(QWidget *padre, const QString &nombre, const QString &texto, int fondo,
                           int encima);
// A read-only text on white that keeps its own line breaks.
QPlainTextEdit *textoFijo(QWidget *padre, const char *nombre, const QString &texto, int color,
                          const QFont &fuente);
// A picture of the window's own 32 x 32 image list.
QPixmap imagen32(const char *clave);

} // namespace EstiloInicioSesion

// A rectangle outline around a field; its colour is what the focus and the
// missing-data rules change, kept readable as the property "colorBorde".
class BordeCampo : public QFrame
{
    Q_OBJECT

public:
    BordeCampo(QWidget *padre, const char *nombre, bool relleno);

    void pintar(int color);
    int color() const { return m_color; }
    // The outline takes the focus colour while `campo` has the focus and the
    // plain one when it leaves.
    void seguirFoco(QWidget *campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool m_relleno;
    int m_color = 0;
    QWidget *m_campo = nullptr;
};

// One of the panels that take turns on the right side of the sign-in window:
// white, all at the same place, hidden at first, each with a "Salir" button.
class PanelInicioSesion : public QFrame
{
    Q_OBJECT

public:
    PanelInicioSesion(QWidget *padre, const char *nombre);

Q_SIGNALS:
    // "Salir" was pressed.
    void salir();

protected:
    // The panel's "Salir" button (`BotonSalirAplicacion(indice)`), made where
    // the panel's focus order wants it.
    ui::BotonPlano *crearBotonSalir(int indice);
};

} // namespace core
