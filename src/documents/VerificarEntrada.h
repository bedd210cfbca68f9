#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace documents
{

class PaginaCampos;

// The rules an entry must meet before it is stored, without the window.
namespace verificacion
{

// Recalculates the page's calculated fields, then marks the frame of every
// field whose content breaks a rule of its kind or its required mark; true
// when at least one was marked. Marks are never removed here.
bool marcarCampos(PaginaCampos &pagina);

// Why each number field of the page holds a value that cannot be stored, one
// line each in page order, naming the field by its title and what it shows:
// a text that is no number, a number its size or its limits do not hold. What
// marcarCampos() marks of them is said so, never only coloured.
QStringList motivosNumeros(const PaginaCampos &pagina);
// Of those, the number fields whose box shows a text that is no number (a
// template's "abc"), in the same words: a value no template line or default
// could keep as it shows. An empty box is not one of them.
QStringList motivosSinNumero(const PaginaCampos &pagina);

// The messages for repeated prescription names (one per equal pair, names
// compared exactly) and for empty prescription texts, in that order.
QStringList avisosPrescripciones(const QVector<QPair<QString, QString>> &prescripciones);
// The messages for repeated image names, one per equal pair.
QStringList avisosImagenes(const QStringList &nombres);

inline const QString kAvisoModo = QStringLiteral(
    "¡Upps lo siento!, pero no indicaste si estabas creando o modificando. Deberás comenzar de "
    "nuevo");
inline const QString kAvisoCampos =
    QStringLiteral("El documento clínico presenta novedades marcadas con color. Verifíquelas y "
                   "corríjalas antes de GUARDAR");

} // namespace verificacion

} // namespace documents
