/*
 * Turns the field rows of a document structure into positioned page elements, in twips. The reader
 * queries the active rows, repairs their sizes and passes the parsed fields to the layout step,
 * which puts the date element first and one element per field after it. That step then finds the
 * lowest edge, from which the header derives the signature's top and the page height. Nothing is
 * kept between calls.
 */
#include "printing/DisenoDocumento.h"

#include "core/Regional.h"
#include "data/Bd.h"
#include "documents/CampoActual.h"
#include "documents/VistaGuardada.h"
#include "structures/Campo.h"
#include "structures/TiposCampo.h"

#include <QSqlRecord>

#include <algorithm>

namespace printing
{

namespace
{

// These columns are checked one by one before a row is parsed, so one bad size doesn't cost the
// whole field.
const char *const kMedidas[] = {"MLateral", "MSuperior", "TAncho", "TAlto"};

// The fields' rows; `Activo` only for the reader, which requires it.
const char *const kSqlCampos =
    "SELECT Campo, Titulo, Tipo, Objeto, Formato, MLateral, MSuperior, TAncho, TAlto, Activo "
    "FROM EstructuraDocumentosD WHERE Documento = ? AND Activo = ? ORDER BY Orden";

// QRect::bottom() is top + height - 1, so 1 is added to get the real lower edge: the date's box
// gives 283 + 360 + 340 = 983.
int abajoDe(const ElementoDocumento &e)
{
    int b = std::max(e.titulo.bottom(), e.separador.bottom()) + 1;
    // A field 180 twips high or less has an empty box, whose bottom must not count.
    if (!e.caja.isEmpty())
        b = std::max(b, e.caja.bottom() + 1);
    return b;
}

} // namespace

QString ElementoDocumento::etiqueta() const
{
    return Campo + structures::kSeparador + Objeto;
}

int twipsDeCentimetros(float cm)
{
    return int(core::redondearPar(double(documents::twipsDeCentimetros(cm))));
}

ElementoDocumento elementoFecha()
{
    ElementoDocumento e;
    e.Campo = e.Titulo = QStringLiteral("Fecha");
    // The date stamp prints as a date field.
    e.Objeto = structures::descriptorCampo(structures::TipoCampo::Fecha).codigo();
    const int l = 567, t = 283, w = 3685;
    e.titulo = QRect(l, t, w, DisenoDocumento::kAltoTitulo);
    e.separador = QRect(l, t + 315, w, 15);
    e.caja = QRect(l, t + 360, w, 340);
    e.cajaValor = true;
    return e;
}

ElementoDocumento elementoDeCampo(const structures::CampoRegistro &campo)
{
    ElementoDocumento e;
    e.Campo = campo.Campo;
    e.Titulo = campo.Titulo;
    e.Objeto = campo.Objeto;
    e.Formato = QString(campo.Formato).replace('`', '\'');
    const int l = twipsDeCentimetros(campo.MLateral);
    const int t = twipsDeCentimetros(campo.MSuperior);
    const int w = twipsDeCentimetros(campo.TAncho);
    const int h = twipsDeCentimetros(campo.TAlto);
    e.titulo = QRect(l, t, w, DisenoDocumento::kAltoTitulo);
    const structures::DescriptorCampo *tipo = campo.Objeto.descriptor();
    // A tall line takes the field's full height and ends at t + 315 + h, below the box's end at t
    // + 180 + h, so it can set the page's height.
    e.separador = QRect(l, t + 315, w, tipo && tipo->lineaAlta() ? h : 15);
    e.cajaValor = documents::tieneCajaValor(e.Objeto);
    e.cajaImagen = tipo && tipo->forma() == structures::FormaValor::Imagen;
    // The box's place counts for the page's height whatever the kind, as
    // the designer gave every field its height.
    e.caja = QRect(l, t + 360, w, h - 180);
    e.derecha = documents::valorAlineadoDerecha(e.Objeto);
    return e;
}

DisenoDocumento disenar(const QVector<structures::CampoRegistro> &campos)
{
    DisenoDocumento d;
    d.elementos.reserve(campos.size() + 1);
    d.elementos << elementoFecha();
    for (const structures::CampoRegistro &c : campos)
        d.elementos << elementoDeCampo(c);
    // The lowest element, not the last in order, ends the fields.
    for (const ElementoDocumento &e : d.elementos)
        d.abajo = std::max(d.abajo, abajoDe(e));
    return d;
}

DisenoDocumento leerDisenoDocumento(const QString &cadena, const QString &estructura)
{
    const data::ResultadoBd r = data::Bd::consultar(cadena, kSqlCampos, {estructura, true});
    QVector<structures::CampoRegistro> campos;
    campos.reserve(r.filas.size());
    for (QSqlRecord fila : r.filas) {
        // The row is a copy, so clearing a size here leaves the query result untouched.
        for (const char *m : kMedidas) {
            float cm = 0;
            if (!structures::leerCentimetros(fila.value(m), &cm))
                fila.setNull(m);
        }
        structures::CampoRegistro c;
        if (structures::leerCampo(fila, &c))
            campos << c;
    }
    // Laid out even after a failed read, so that callers find element 0 in place; they must check
    // `leido` before printing.
    DisenoDocumento d = disenar(campos);
    if (!r.ok) {
        d.leido = false;
        d.errorLectura = r.error;
        d.errorLectura.detalle = QString(kSqlCampos) + QString(" [Documento %1]").arg(estructura);
    }
    return d;
}

} // namespace printing
