#pragma once

#include "documents/CampoActual.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVector>

class QPlainTextEdit;
class QSqlRecord;

namespace documents
{

class PaginaCampos;

// The read-only view of a stored document: locked value boxes
// (`DocumentoOBJ_VIEW`) in place of the editable controls.

// Kinds that show a value box; numbers and calculated values are right-aligned.
bool tieneCajaValor(const QString &tipo);
bool valorAlineadoDerecha(const QString &tipo);

// A stored value as the view shows it: the kind's one rule of its text (the
// page's), the value as it is for a code of no kind.
QString textoValorGuardado(const QString &tipo, const QVariant &valor, const QString &formato);
// A stored text as a box shows it: whole up to structures::kLargoTextoMaximo
// characters; a longer one shows that many and says how many more are kept.
QString textoMostrado(const QString &texto);

// What a value box of the view shows, and a printout prints: the value the
// view was built from, by the rule of kind `tipo`.
QString textoCajaVista(const QWidget *caja, const QString &tipo);

// `Hora` as stored: "HH:mm:ss", or an older 12-hour text ("8:49:08 AM",
// "8:49:08 a. m."); invalid when it is neither.
QTime leerHoraGuardada(const QString &texto);

// The summary's date and time: "11/DIC/2026, 8:49 AM".
QString textoResumenFecha(const QDate &fecha, const QTime &hora);

// Fits a locked box of a stored value, placed and holding its value, to
// whole lines; lines that fit in the field show with nothing to scroll.
// `campo` is the field's designed place: left, top (its title's), width and
// height; its line lies 315 twips under the top.
void lineasEnteras(QPlainTextEdit *caja, const RectTwips &campo);

// Turns an editable page into the view of the values it holds (those the
// store wrote): the date stamp's text is `sello`; every value field gets its
// value box over its frame, the frame becomes a dotted line and the editable
// controls go. Titles, separators and pictures keep their controls.
void convertirEnVista(PaginaCampos &pagina, const QString &sello);

// Builds on an empty page the view of one stored document: the date stamp
// row with `sello`, then one row per field of `campos` (in order) taking its
// value from `fila`'s column `Campo`. The page height follows the lowest row.
void construirVista(PaginaCampos &pagina, const QVector<CampoActual> &campos,
                    const QSqlRecord &fila, const QString &sello);

} // namespace documents
