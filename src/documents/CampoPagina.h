#pragma once

#include "documents/ArreglosCampos.h"
#include "structures/EtiquetasCampo.h"
#include "structures/TipoCampo.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

class QFrame;
class QLabel;

namespace structures
{
class DescriptorCampo;
enum class FormaValor;
} // namespace structures

namespace documents
{

class AdaptadorValor;

// Turns a date text into a date for a field of display pattern `formato`.
using LectorFecha = std::function<QDate(const QString &texto, const QString &formato)>;

// One field of a page: its row of the control arrays seen as one object, the
// title's tag read once. Made by the page for the kind's descriptor; the
// pointers are the row's elements as they stand (nullptr for one not loaded).
class CampoPagina
{
public:
    int indice = 0;
    structures::TituloCampo titulo;
    const structures::DescriptorCampo *descriptor = nullptr; // nullptr: a code of no kind
    QLabel *etiqueta = nullptr;
    QWidget *marco = nullptr;
    // The element of the kind's value array; nullptr for kinds that hold none.
    QWidget *valor = nullptr;

    const QString &nombre() const { return titulo.nombre; }
    bool requerido() const { return titulo.requerido; }
    // How the page keeps the kind's value (no value for a code of no kind).
    const AdaptadorValor &adaptador() const;
    // The display format, kept in the frame's Tag.
    QString formato() const;
};

// What the design grid and the template files carry of a value as a page
// keeps it: the shown text and the held value.
struct ValorCampo {
    QString texto;
    QVariant tag;
};

// How a page keeps one form of value in its value element: one adapter per
// structures::FormaValor.
class AdaptadorValor
{
public:
    virtual ~AdaptadorValor() = default;
    // The value its data table's column stores; false for forms that store none.
    virtual bool leer(const CampoPagina &campo, QVariant *guardado) const = 0;
    // The text and the held value put as the program puts them (not typed).
    virtual void poner(const CampoPagina &campo, const ValorCampo &valor) const = 0;
    // Back to the empty value.
    virtual void limpiar(const CampoPagina &campo) const = 0;
    // A template's value line put on the entry page: texts as they are
    // ("{ENTER}" a line break in a long text), numbers as values shown in the
    // field's format, yes/no ticked by "SI" or "1", dates through `leerFecha`.
    // False, with `problema` saying why, for a value the form cannot take
    // (still shown as it is) or a missing control.
    virtual bool ponerLinea(const CampoPagina &campo, const QString &valor,
                            const LectorFecha &leerFecha, QString *problema) const = 0;
    // The held value as text, as the design grid and templates read it.
    virtual QString textoTag(const CampoPagina &campo) const = 0;
    // The value is a number held apart from the text shown.
    virtual bool valorNumerico() const { return false; }
};

const AdaptadorValor &adaptadorValor(structures::FormaValor forma);

} // namespace documents
