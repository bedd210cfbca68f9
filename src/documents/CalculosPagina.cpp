/*
 * Evaluates the calculated fields of a page. From the fields asked for, it follows the names in
 * their formulas to gather the calculated fields they depend on, has core::ordenCalculo sort them,
 * and evaluates them one by one, each result going into its field for later formulas to read. The
 * state is kept in the page's controls: the formula in the Tag of the CALbtn control, the result
 * in the CAL box, and a failure in a property of that box and the colour of the field's frame.
 */
#include "documents/CalculosPagina.h"

#include "core/ErrorRegistro.h"
#include "core/OrdenCalculo.h"
#include "data/Errores.h"
#include "data/TextoArchivo.h"
#include "documents/AspectoPagina.h"
#include "documents/PaginaCampos.h"
#include "ui/Mensajes.h"

#include <QLabel>
#include <QLineEdit>

namespace documents
{

using namespace arreglo;
using namespace aspecto;
using namespace controles;

// Supplies the evaluator with the value behind a name. A negative index means the name was not
// found; a field that is blank, has no value control or is of a kind that cannot be calculated
// with counts as 0.
core::EvaluadorCalculo::Valor CalculosPagina::valorReferencia(int indice) const
{
    using Valor = core::EvaluadorCalculo::Valor;
    if (indice < 0)
        return Valor::noEncontrado();
    // Texts are read as numbers; numbers and results give the value they hold,
    // never their formatted display (a failed result its last good one on the
    // design page).
    const std::optional<CampoPagina> c = m_pagina.campo(indice);
    if (!c || !c->descriptor || !c->descriptor->calculable() || !c->valor)
        return Valor::de(0);
    if (c->descriptor->valorNumerico()) {
        // A box that shows a text holding no number (a template's "abc") is
        // read as that text, as a text field's is: no number, never 0.
        double n = 0;
        if (valorNumero(c->valor, &n))
            return Valor::de(n);
        const auto *caja = qobject_cast<const QLineEdit *>(c->valor);
        return !caja || caja->text().trimmed().isEmpty() ? Valor::de(0) : Valor::noNumero();
    }
    QVariant valor;
    c->adaptador().leer(*c, &valor);
    const QString t = valor.toString().trimmed();
    return t.isEmpty() ? Valor::de(0) : Valor::deTexto(t);
}

void CalculosPagina::subDocumentoOBJ_Calcular(int inIndice)
{
    calcularEnOrden({inIndice}, true);
}

void CalculosPagina::proCalcularTodos()
{
    QList<int> todos;
    // Index 0 is not treated as a field, which matches the j > 0 test in calcularEnOrden.
    for (int i : m_pagina.indices(CAL))
        if (i != 0)
            todos << i;
    calcularEnOrden(todos, false);
}

void CalculosPagina::calcularEnOrden(const QList<int> &objetivos, bool desdeBoton)
{
    // Maps each field reached to the calculated fields its formula reads. If field 3 reads
    // calculated field 5 and plain number 2, and 5 reads no other calculated field, it ends as 3
    // -> {5}, 5 -> {}.
    QMap<int, QList<int>> lee;
    QList<int> pendientes = objetivos;
    while (!pendientes.isEmpty()) {
        const int i = pendientes.takeFirst();
        // Skipping fields already in the map is what ends the loop when formulas refer to each
        // other in a circle.
        if (lee.contains(i))
            continue;
        // operator[] creates the entry even for a formula that reads nothing, which marks the
        // field as visited. The reference stays valid because nothing else is inserted until the
        // next turn.
        QList<int> &leidos = lee[i];
        const QString formula = tag(m_pagina.control(CALbtn, i)).toString();
        for (const QString &nombre : core::EvaluadorCalculo::referencias(formula)) {
            const int j = m_pagina.indiceCampo(nombre);
            const structures::DescriptorCampo *tipo = j > 0 ? m_pagina.descriptorCampo(j) : nullptr;
            // Only calculated fields with a value control need ordering; other kinds are read
            // directly at evaluation. A field that names itself is listed too, and so forms a
            // cycle of one.
            if (tipo && tipo->forma() == structures::FormaValor::Calculo &&
                m_pagina.control(*tipo->arregloValor(), j) && !leidos.contains(j)) {
                leidos << j;
                pendientes << j;
            }
        }
    }
    const core::OrdenCalculo orden = core::ordenCalculo(lee, objetivos);
    if (!orden.ciclo.isEmpty()) {
        QStringList nombres;
        for (int i : orden.ciclo)
            nombres << data::Texto::recortado(m_pagina.campo(i)->nombre());
        const QString error = core::EvaluadorCalculo::descripcion(
            nombres.size() == 1 ? core::EvaluadorCalculo::Error::CampoEnCiclo
                                : core::EvaluadorCalculo::Error::CamposEnCiclo,
            nombres.join(", "));
        if (desdeBoton) {
            // The "=" pressed fails as any other formula does, and says why;
            // the other fields keep what they show.
            const int pulsado = objetivos.value(0);
            if (orden.ciclo.contains(pulsado))
                marcarErrorCalculo(pulsado);
            const auto *titulo = m_pagina.control<QLabel>(TTL, pulsado);
            ui::Mensajes::informarTitulado(m_pagina.anfitrion().ventanaAnfitriona(),
                                           titulo ? data::Texto::recortado(titulo->text())
                                                  : QString(),
                                           error, ui::IconoMensaje::Critico);
        } else {
            for (int i : orden.ciclo)
                marcarErrorCalculo(i);
            core::proErrorRegistrar(
                data::Errores::kAplicacion, error, "Clinara", m_pagina.anfitrion().nombreVentana(),
                "subDocumentoOBJ_Calcular", m_pagina.anfitrion().usuarioNombre(),
                nombres.join(structures::kSeparador), m_pagina.anfitrion().ventanaAnfitriona(),
                false);
        }
    }
    // Runs after a cycle has been reported as well, for whatever fields the order holds. Following
    // the order matters, since calcularUno reads the results of earlier fields from their
    // controls.
    for (int i : orden.orden)
        calcularUno(i);
}

void CalculosPagina::calcularUno(int indice)
{
    auto *caja = m_pagina.control<QLineEdit>(CAL, indice);
    QWidget *marco = m_pagina.control(MCO, indice);
    if (!caja || !marco)
        return;
    // Clears the error colour of an earlier attempt; marcarErrorCalculo puts it back if this one
    // fails too.
    colorTexto(marco, kBorde);
    const QString formula = tag(m_pagina.control(CALbtn, indice)).toString();
    if (formula.isEmpty()) {
        ui::Mensajes::informar(m_pagina.anfitrion().ventanaAnfitriona(),
                               "Lo siento, al parecer no hay cálculo a realizar. Por favor revise "
                               "la configuración del campo");
        return;
    }
    // Names are resolved during evaluation, so each reference gives what its field holds at this
    // moment, including results stored earlier in the same run.
    const auto r = core::EvaluadorCalculo::evaluar(formula, [this](const QString &nombre) {
        return valorReferencia(m_pagina.indiceCampo(nombre));
    });
    if (!r.ok) {
        const auto *titulo = m_pagina.control<QLabel>(TTL, indice);
        ui::Mensajes::informarTitulado(m_pagina.anfitrion().ventanaAnfitriona(),
                                       titulo ? data::Texto::recortado(titulo->text()) : QString(),
                                       r.error, ui::IconoMensaje::Critico);
        marcarErrorCalculo(indice);
        return;
    }
    // The failure mark is dropped before the new value is set, so code that runs during
    // elegirValor no longer sees the field as failed.
    caja->setProperty(kPropiedadCalculoFallido, false);
    m_pagina.elegirValor(indice, r.valor);
}

// Shows a field as failed through its text, its property and its frame colour. Outside the design
// page the Tag is also set to 0, so the last good result is not kept behind the "ERR".
void CalculosPagina::marcarErrorCalculo(int indice)
{
    auto *caja = m_pagina.control<QLineEdit>(CAL, indice);
    if (!caja)
        return;
    // The design page keeps the last good result for the formulas that read it.
    if (!modoDiseno(m_pagina.anfitrion()))
        fijarTag(caja, 0.0);
    caja->setText("ERR");
    caja->setProperty(kPropiedadCalculoFallido, true);
    colorTexto(m_pagina.control(MCO, indice), kBordeError);
}

} // namespace documents
