#pragma once

#include "ui/Plataforma.h"

#include <QString>

class QWidget;

// The one way the program shows a message box: the program's caption, the
// icon the text calls for and Spanish buttons. Tests see every message
// through their platform (ui::establecerPlataforma).
namespace ui::Mensajes
{

// The caption of every message box.
inline constexpr const char *kTitulo = "Clinara";

// A modal message with "Aceptar".
void informar(QWidget *padre, const QString &texto, IconoMensaje icono = IconoMensaje::Ninguno);
// A modal message with "Aceptar" whose `detalle` the user can show and copy from.
void informarConDetalle(QWidget *padre, const QString &texto, const QString &detalle,
                        IconoMensaje icono);
// A modal message with "Aceptar" under a caption of its own (a field's title).
void informarTitulado(QWidget *padre, const QString &titulo, const QString &texto,
                      IconoMensaje icono);
// A modal question; true when the answer is "Sí".
bool preguntar(QWidget *padre, const QString &texto, IconoMensaje icono = IconoMensaje::Pregunta,
               Respuesta predeterminada = Respuesta::Si);
// "Sí", "No" and "Cancelar"; the answer chosen (Cancelar when the box was closed).
Respuesta preguntarConCancelar(QWidget *padre, const QString &texto,
                               IconoMensaje icono = IconoMensaje::Exclamacion);
// A message with "Aceptar" that does not hold up the caller.
void avisar(QWidget *padre, const QString &texto, IconoMensaje icono = IconoMensaje::Ninguno);

// How many boxes of every kind above were shown since the program started:
// a caller compares two readings to learn whether the user was told anything
// in between.
int mostrados();

} // namespace ui::Mensajes
