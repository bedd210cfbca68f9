/*
 * Turns key presses and pending refresh codes into plain values that say what to do, without doing
 * it. atajoAPP settles the function keys and Esc first, then looks up the Ctrl combinations,
 * asking a callback whether the matching button is enabled. servirRefresco takes the session's
 * refresh code and maps it to what must be reloaded.
 */
#include "mainwindow/APLwAPPLogica.h"

#include "data/Sesion.h"

namespace mainwindow
{

namespace
{

// The VB modifier mask: 1 Shift, 2 Ctrl, 4 Alt.
int mascara(Qt::KeyboardModifiers m)
{
    // Modifiers outside these three add nothing to the mask. Ctrl+Shift gives 3, so it differs
    // from Ctrl alone, which is 2.
    return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

AccionAtajo atajoAPP(int tecla, Qt::KeyboardModifiers modificadores,
                     const std::function<bool(const QString &)> &habilitado,
                     bool desplegableAbierto)
{
    const int m = mascara(modificadores);
    switch (tecla) {
    case Qt::Key_F1:
        return {AccionAtajo::Ventana, 1};
    case Qt::Key_F2:
        return {AccionAtajo::Ventana, 2};
    case Qt::Key_F5:
        // Nada differs from the empty result: it reports the key as matched although nothing is to
        // be done.
        return {AccionAtajo::Nada, 0};
    case Qt::Key_F4:
        // Only Alt alone counts here; Alt+Shift gives 5 and falls to the empty result.
        if (m == 4)
            return {AccionAtajo::Terminar, 0};
        return {};
    case Qt::Key_Escape:
        if (desplegableAbierto)
            return {AccionAtajo::CerrarDesplegable, 0};
        return {};
    default:
        break;
    }
    // From here on only Ctrl alone goes further, so the table below needs no modifier column.
    if (m != 2)
        return {};

    struct Fila {
        int tecla;
        const char *boton;
        const char *otroBoton; // Ctrl+O: either of two buttons
        AccionAtajo::Tipo tipo;
        int codigo;
    };
    static const Fila filas[] = {
        {Qt::Key_M, "BarraTituloBTN_Menu", nullptr, AccionAtajo::MenuPrincipal, 0},
        {Qt::Key_U, "FormMenuBTN_Usuarios", nullptr, AccionAtajo::Ventana, 9},
        {Qt::Key_W, "FormMenuBTN_Contraseña", nullptr, AccionAtajo::Ventana, 4},
        {Qt::Key_O, "FormMenuBTN_Preferencias", "FormMenuBTN_Opciones", AccionAtajo::Ventana, 8},
        {Qt::Key_I, "FormMenuBTN_Informes", nullptr, AccionAtajo::Nada, 0},
        {Qt::Key_R, "FormMenuBTN_Respaldo", nullptr, AccionAtajo::Nada, 0},
        {Qt::Key_D, "FormMenuBTN_DocumentosAdmin", nullptr, AccionAtajo::Ventana, 11},
        {Qt::Key_H, "FormMenuBTN_DocumentosRecuperar", nullptr, AccionAtajo::Pendientes, 14},
        {Qt::Key_L, "FormMenuBTN_PlantillasPrescripciones", nullptr, AccionAtajo::Ventana, 15},
        {Qt::Key_F, "FormMenuBTN_FomularioMedico", nullptr, AccionAtajo::Ventana, 16},
        {Qt::Key_N, "FormMenuBTN_CIE10", nullptr, AccionAtajo::Ventana, 17},
        {Qt::Key_P, "FormMenuBTN_Profesionales", nullptr, AccionAtajo::Nada, 0},
        {Qt::Key_E, "FormMenuBTN_Entidades", nullptr, AccionAtajo::Ventana, 5},
    };
    // The first row with the key decides, so a second row for the same key would never be reached.
    // A disabled button ends in Ninguna, even on rows whose type is Nada.
    for (const Fila &f : filas) {
        if (f.tecla != tecla)
            continue;
        const bool activo = habilitado(QString::fromUtf8(f.boton)) ||
                            (f.otroBoton && habilitado(QString::fromUtf8(f.otroBoton)));
        return activo ? AccionAtajo{f.tipo, f.codigo} : AccionAtajo{};
    }
    // Ctrl+B stays out of the table because it needs both controls enabled, while a row with two
    // buttons accepts either one.
    if (tecla == Qt::Key_B && habilitado("BarraMenuBuscar_TXT") && habilitado("BarraMenuBuscarBTN"))
        return {AccionAtajo::Buscar, 0};
    return {};
}

Recarga servirRefresco(data::Sesion &s)
{
    // The code is taken once and kept, because taking it consumes it; both comparisons must see
    // the same value.
    const int codigo = s.tomarRefresco();
    return codigo == 10 ? Recarga::Documentos : codigo == 40 ? Recarga::Pendientes : Recarga::Nada;
}

} // namespace mainwindow
