#include "documents/VerificarEntrada.h"

#include "core/Regional.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/CalculosPagina.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "structures/Campo.h"
#include "structures/EtiquetasCampo.h"
#include "structures/TiposCampo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <cmath>
#include <functional>

namespace documents::verificacion
{

namespace
{

// The text of a field's line or multi-line box; "" when there is none.
QString textoCampo(const PaginaCampos &p, Arreglo arreglo, int indice)
{
    if (const auto *e = p.control<QLineEdit>(arreglo, indice))
        return e->text();
    if (const auto *m = p.control<QPlainTextEdit>(arreglo, indice))
        return m->toPlainText();
    return QString();
}

bool vacio(const PaginaCampos &p, Arreglo arreglo, int i)
{
    return textoCampo(p, arreglo, i).trimmed().isEmpty();
}

// What a number box showing a text that reads as no number is said to hold.
const QString kNoEsNumero = QStringLiteral("no es un número");

// Why the text of number box `i` is no number: one longer than any number
// the program reads is said so, since it may well look like one.
QString noEsNumero(const PaginaCampos &p, int i)
{
    if (textoCampo(p, arreglo::NUM, i).trimmed().size() > core::kLargoNumeroEscrito)
        return QString("es demasiado largo para ser un número (más de %1 caracteres)")
            .arg(core::kLargoNumeroEscrito);
    return kNoEsNumero;
}

bool numero(const QWidget *caja, double *valor)
{
    return controles::valorNumero(caja, valor);
}

// A spin button's limit: the second part of "<step>¶<limit>", written by the
// page from the limits it read.
bool limite(const QWidget *boton, double *valor)
{
    if (!boton)
        return false;
    const QString texto = structures::PasoBoton::leer(controles::tag(boton).toString()).limite;
    bool ok = false;
    *valor = core::leerNumeroGuardado(texto, &ok);
    return ok;
}

// Why the column of its size word cannot hold `valor` (not whole, or outside
// the range), or "" when it can. A size word without a range sets no rule.
QString motivoColumna(const QWidget *caja, double valor)
{
    const QString tamano = caja->property(kPropiedadTamano).toString();
    const RangoTamano rango = rangoTamano(tamano);
    if (rango.minimo == 0 && rango.maximo == 0)
        return QString();
    if (valor == std::floor(valor) && valor >= rango.minimo && valor <= rango.maximo)
        return QString();
    return QString("no cabe en su tamaño: %1").arg(tamano);
}

// Why a number box's value cannot be stored, or "" when it can: a text that
// is no number would store 0 under a text that shows something else, so it is
// refused required or not.
QString motivoNumero(const PaginaCampos &p, int i, bool escalonado)
{
    const QWidget *caja = p.control(arreglo::NUM, i);
    double valor = 0;
    if (!numero(caja, &valor))
        return noEsNumero(p, i);
    if (const QString motivo = motivoColumna(caja, valor); !motivo.isEmpty())
        return motivo;
    if (!escalonado)
        return QString();
    double minimo = 0;
    double maximo = 0;
    if (!limite(p.control(arreglo::NUMdw, i), &minimo) ||
        !limite(p.control(arreglo::NUMup, i), &maximo))
        return QStringLiteral("no tiene límites que se puedan leer");
    if (valor >= minimo && valor <= maximo)
        return QString();
    return QString("está fuera de sus límites (de %1 a %2)")
        .arg(core::Format(minimo, "#,##0"), core::Format(maximo, "#,##0"));
}

bool numeroValido(const PaginaCampos &p, int i, bool escalonado)
{
    return motivoNumero(p, i, escalonado).isEmpty();
}

bool textoCabe(const PaginaCampos &p, int i)
{
    const auto *e = p.control<QLineEdit>(arreglo::TXT, i);
    if (!e)
        return true;
    const int largo = largoTexto(e->property(kPropiedadTamano).toString());
    return largo == 0 || e->text().size() <= largo;
}

bool calculoValido(const PaginaCampos &p, int i)
{
    const QWidget *caja = p.control(arreglo::CAL, i);
    double valor = 0;
    return caja && !caja->property(kPropiedadCalculoFallido).toBool() && numero(caja, &valor);
}

// The field of title `i` as its kind's check reads it.
class RevisionPagina : public structures::RevisionCampo
{
public:
    RevisionPagina(const PaginaCampos &p, int i, Arreglo arreglo)
        : m_p(p), m_i(i), m_arreglo(arreglo)
    {
    }
    bool vacio() const override { return documents::verificacion::vacio(m_p, m_arreglo, m_i); }
    bool textoCabe() const override { return documents::verificacion::textoCabe(m_p, m_i); }
    bool conNumero() const override
    {
        double valor = 0;
        return numero(m_p.control(m_arreglo, m_i), &valor);
    }
    bool numeroValido(bool escalonado) const override
    {
        return documents::verificacion::numeroValido(m_p, m_i, escalonado);
    }
    bool hallado() const override
    {
        const auto *e = m_p.control<QLineEdit>(m_arreglo, m_i);
        return !e || e->isReadOnly();
    }
    bool calculoValido() const override { return documents::verificacion::calculoValido(m_p, m_i); }

private:
    const PaginaCampos &m_p;
    int m_i;
    Arreglo m_arreglo;
};

// Whether the field breaks a rule of its kind.
bool novedad(const PaginaCampos &p, const CampoPagina &c)
{
    const structures::DescriptorCampo *d = c.descriptor;
    if (!d || !d->arregloValor())
        return false;
    return d->novedad(RevisionPagina(p, c.indice, *d->arregloValor()), c.requerido());
}

QString aviso(const QString &antes, const QString &nombre, const QString &despues)
{
    return antes + nombre + despues;
}

} // namespace

bool marcarCampos(PaginaCampos &pagina)
{
    pagina.calculos().proCalcularTodos();
    bool hallado = false;
    for (const CampoPagina &c : pagina.campos()) {
        if (!c.marco)
            continue;
        if (novedad(pagina, c)) {
            colorTextoCampo(c.marco, kColorMarcoNovedad);
            hallado = true;
        }
    }
    return hallado;
}

namespace
{

// Why each number field of the page that `motivo` gives one is refused, in
// page order: "El campo "Peso" tiene "mil", que no es un número."
QStringList avisosNumeros(const PaginaCampos &pagina,
                          const std::function<QString(const CampoPagina &c)> &motivo)
{
    QStringList avisos;
    for (const CampoPagina &c : pagina.campos()) {
        if (!c.descriptor || c.descriptor->forma() != structures::FormaValor::Numero)
            continue;
        const QString porQue = motivo(c);
        if (porQue.isEmpty())
            continue;
        const QString titulo = c.etiqueta && !c.etiqueta->text().trimmed().isEmpty()
                                   ? c.etiqueta->text().trimmed()
                                   : c.nombre();
        // The number as the field shows it once left; a text that is no number as it is.
        double valor = 0;
        const QString mostrado = numero(c.valor, &valor)
                                     ? AdaptadorValor::texto(c, valor)
                                     : textoCampo(pagina, arreglo::NUM, c.indice);
        avisos << QString("El campo \"%1\" tiene \"%2\", que %3.")
                      .arg(data::Texto::recortado(titulo, data::Texto::kCitaNombre),
                           data::Texto::recortado(mostrado, data::Texto::kCitaNombre), porQue);
    }
    return avisos;
}

} // namespace

QStringList motivosNumeros(const PaginaCampos &pagina)
{
    return avisosNumeros(pagina, [&pagina](const CampoPagina &c) {
        return motivoNumero(pagina, c.indice,
                            c.descriptor->tipo() == structures::TipoCampo::NumeroIncrementable);
    });
}

QStringList motivosSinNumero(const PaginaCampos &pagina)
{
    return avisosNumeros(pagina, [&pagina](const CampoPagina &c) {
        double valor = 0;
        const bool texto = !vacio(pagina, arreglo::NUM, c.indice);
        return texto && !numero(c.valor, &valor) ? noEsNumero(pagina, c.indice) : QString();
    });
}

QStringList avisosPrescripciones(const QVector<QPair<QString, QString>> &prescripciones)
{
    QStringList avisos;
    for (int j = 0; j < prescripciones.size(); ++j)
        for (int k = j + 1; k < prescripciones.size(); ++k)
            if (prescripciones.at(j).first == prescripciones.at(k).first)
                avisos << aviso("La prescripción: '", prescripciones.at(j).first,
                                "' aparece más de una vez. Por favor cambie el nombre repetido");
    for (const auto &p : prescripciones)
        if (p.second.isEmpty())
            avisos << aviso("La prescripción: '", p.first,
                            "' está vacía. Por favor ingrese información o puede quitarla");
    return avisos;
}

QStringList avisosImagenes(const QStringList &nombres)
{
    QStringList avisos;
    for (int j = 0; j < nombres.size(); ++j)
        for (int k = j + 1; k < nombres.size(); ++k)
            if (nombres.at(j) == nombres.at(k))
                avisos << aviso("La imagen: '", nombres.at(j),
                                "' aparece más de una vez. Por favor cambie el nombre repetido");
    return avisos;
}

} // namespace documents::verificacion
