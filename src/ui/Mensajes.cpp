/*
 * Turns each request for a message box into a Mensaje and hands it to the platform in use, whose
 * answer comes back to the caller. Each function here builds its message through mensaje(), which
 * sets the caption and advances the counter, so a Mensaje filled in elsewhere would not show in
 * mostrados(). The functions differ in buttons, default answer and whether the caller waits.
 */
#include "ui/Mensajes.h"

namespace ui::Mensajes
{

namespace
{
int g_mostrados = 0;

Mensaje mensaje(const QString &texto, IconoMensaje icono, BotonesMensaje botones,
                Respuesta predeterminada)
{
    // Counted before the platform gets the message, so a notice that the platform drops as a
    // repeat still adds one.
    ++g_mostrados;
    Mensaje m;
    m.texto = texto;
    m.titulo = QString::fromUtf8(kTitulo);
    m.icono = icono;
    m.botones = botones;
    m.predeterminada = predeterminada;
    return m;
}
} // namespace

void informar(QWidget *padre, const QString &texto, IconoMensaje icono)
{
    plataforma().mostrarMensaje(padre,
                                mensaje(texto, icono, BotonesMensaje::Aceptar, Respuesta::Aceptar));
}

void informarConDetalle(QWidget *padre, const QString &texto, const QString &detalle,
                        IconoMensaje icono)
{
    Mensaje m = mensaje(texto, icono, BotonesMensaje::Aceptar, Respuesta::Aceptar);
    m.detalle = detalle;
    plataforma().mostrarMensaje(padre, m);
}

void informarTitulado(QWidget *padre, const QString &titulo, const QString &texto,
                      IconoMensaje icono)
{
    Mensaje m = mensaje(texto, icono, BotonesMensaje::Aceptar, Respuesta::Aceptar);
    m.titulo = titulo;
    plataforma().mostrarMensaje(padre, m);
}

bool preguntar(QWidget *padre, const QString &texto, IconoMensaje icono, Respuesta predeterminada)
{
    // Any answer but Si gives false, which includes a box closed without choosing.
    return plataforma().mostrarMensaje(
               padre, mensaje(texto, icono, BotonesMensaje::SiNo, predeterminada)) == Respuesta::Si;
}

Respuesta preguntarConCancelar(QWidget *padre, const QString &texto, IconoMensaje icono)
{
    return plataforma().mostrarMensaje(
        padre, mensaje(texto, icono, BotonesMensaje::SiNoCancelar, Respuesta::Si));
}

void avisar(QWidget *padre, const QString &texto, IconoMensaje icono)
{
    plataforma().avisar(padre, mensaje(texto, icono, BotonesMensaje::Aceptar, Respuesta::Aceptar));
}

int mostrados()
{
    return g_mostrados;
}

} // namespace ui::Mensajes
