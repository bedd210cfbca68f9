#pragma once

#include <QStringList>

class QFrame;
class QTreeWidget;

namespace ui
{

// The floating list of a window's drop-down fields: a one-column list inside
// a frame that lies over the window, hidden until a field opens it. The
// window places it and keeps which field it serves.
namespace ListaFlotante
{

// Builds the list "ItemListResultadosLista" inside `marco`: no header, no
// tree lines, no frame, no horizontal scrolling.
QTreeWidget *construir(QFrame *marco);

// Fills the list with `textos`; it opens with no entry highlighted, so that
// Enter before moving picks nothing.
void llenar(QTreeWidget *lista, const QStringList &textos);

// What a key pressed in a drop-down field does.
enum class Tecla { Ninguna, Abrir, Vaciar };
// F4, Enter and Return open the field's list; Delete and Backspace empty it.
Tecla teclaDelCampo(int tecla);

} // namespace ListaFlotante
} // namespace ui
