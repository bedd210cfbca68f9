#pragma once

#include "documents/ArreglosCampos.h"
#include "structures/EtiquetasCampo.h"
#include "structures/TipoCampo.h"

#include <QString>
#include <QVariant>
#include <QVector>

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
    QFrame *marco = nullptr;
    // The element of the kind's value array; nullptr for kinds that hold none.
    QWidget *valor = nullptr;
    // The buttons beside the value, in the order the kind names them
    // (stepper down and up, the list, date, search or "=" button).
    QVector<QWidget *> botones;

    const QString &nombre() const { return titulo.nombre; }
    bool requerido() const { return titulo.requerido; }
    // How the page keeps the kind's value (no value for a code of no kind).
    const AdaptadorValor &adaptador() const;
    // The display format, kept in the frame's Tag.
    QString formato() const;
};

// A value as the program puts it on a field: the shown text and the held
// value (as the template rule or the design grid give it).
struct ValorCampo {
    QString texto;
    QVariant tag;
    QString linea; // the template or recovery line it was read from, if any
};

// How a page keeps one form of value in its value element: one adapter per
// structures::FormaValor.
class AdaptadorValor
{
public:
    virtual ~AdaptadorValor() = default;
    // The value its data table's column stores; false for forms that store none.
    virtual bool leer(const CampoPagina &campo, QVariant *guardado) const = 0;
    // The text, then the held value: a number or a date given as text is read
    // into its value; none when it does not read.
    virtual void poner(const CampoPagina &campo, const ValorCampo &valor) const = 0;
    // Back to the empty value.
    virtual void limpiar(const CampoPagina &campo) const = 0;
    // The held value as text, as the design grid and templates read it.
    virtual QString textoTag(const CampoPagina &campo) const = 0;
    // The line the value was put from while its box still shows what was put
    // (a template's date written back as it came); "" otherwise.
    virtual QString lineaPuesta(const CampoPagina &) const { return QString(); }
    // The user's pick (a calendar date): held and shown by the kind's rule.
    void elegir(const CampoPagina &campo, const QVariant &valor) const;
    // The text of a held value on every road (the kind's rule, the field's format).
    static QString texto(const CampoPagina &campo, const QVariant &valor);
    // The value is a number held apart from the text shown.
    virtual bool valorNumerico() const { return false; }
};

const AdaptadorValor &adaptadorValor(structures::FormaValor forma);

// The characters `texto` takes in a box (a CR LF pair is one line break).
qsizetype largoPuesto(const QString &texto);
// Why a value of `largo` characters was not put into field `campo`: it is
// longer than structures::kLargoTextoMaximo, and no box takes it.
QString textoValorDeMas(const QString &campo, qsizetype largo);
// The same for the text of prescription `nombre`: a prescription's box holds
// as much as a long-text field.
QString textoPrescripcionDeMas(const QString &nombre, qsizetype largo);

} // namespace documents
