#include "documents/AplicarPlantilla.h"

#include "core/Regional.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "structures/TiposCampo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace documents
{

namespace
{

using namespace arreglo;

int campoPorNombre(const PaginaCampos &p, const QString &nombre)
{
    for (int i : p.indices(TTL)) {
        if (i == 0)
            continue;
        if (PaginaCampos::tag(p.control(TTL, i)).toString().section(structures::kSeparador, 0, 0) ==
            nombre)
            return i;
    }
    return 0;
}

// A number value: the box shows it through the field's format (kept in its
// frame's Tag), "0" as it is; the value itself is kept as a number.
bool ponerNumero(PaginaCampos &p, Arreglo arreglo, int i, const QString &valor)
{
    auto *caja = p.control<QLineEdit>(arreglo, i);
    if (!caja)
        return false;
    bool ok = false;
    const double n = core::leerNumero(valor, &ok);
    const QString formato = PaginaCampos::tag(p.control(MCO, i)).toString();
    caja->setText(!ok ? valor : valor == "0" ? QString("0") : textoNumero(n, formato));
    PaginaCampos::fijarTag(caja, ok ? QVariant(n) : QVariant());
    return ok;
}

// A value as a log line quotes it: a template line may be any length.
QString citado(const QString &valor)
{
    constexpr int kLargo = 200;
    return valor.size() > kLargo ? valor.left(kLargo) + QStringLiteral("…") : valor;
}

} // namespace

bool ponerValorCampo(PaginaCampos &p, int i, const QString &valor, const LectorFecha &leerFecha,
                     QString *problema)
{
    const structures::DescriptorCampo *tipo = p.descriptorCampo(i);
    const QString nombre =
        PaginaCampos::tag(p.control(TTL, i)).toString().section(structures::kSeparador, 0, 0);
    bool alcanzado = true;
    const Arreglo arreglo = tipo && tipo->arregloValor() ? *tipo->arregloValor() : TTL;
    switch (tipo ? tipo->forma() : structures::FormaValor::Ninguna) {
    case structures::FormaValor::Texto:
        // One line as it is; several get their line breaks back.
        if (auto *e = p.control<QLineEdit>(arreglo, i))
            e->setText(valor);
        else if (auto *m = p.control<QPlainTextEdit>(arreglo, i))
            m->setPlainText(QString(valor).replace("{ENTER}", "\n"));
        else
            alcanzado = false;
        break;
    case structures::FormaValor::Numero:
    case structures::FormaValor::Calculo:
        alcanzado = p.control(arreglo, i);
        if (alcanzado && !ponerNumero(p, arreglo, i, valor)) {
            *problema = QString("El valor \"%1\" del campo %2 no es un número.")
                            .arg(citado(valor), citado(nombre));
            return false;
        }
        break;
    case structures::FormaValor::SiNo:
        if (auto *l = p.control<QLabel>(arreglo, i))
            imagenSiNo(l, "ico24x24", valor == "1" || valor == "SI");
        else
            alcanzado = false;
        break;
    case structures::FormaValor::Fecha:
        if (auto *e = p.control<QLineEdit>(arreglo, i)) {
            const QString formato = PaginaCampos::tag(p.control(MCO, i)).toString();
            // A text that reads as no date goes in as it is: nothing typed is dropped.
            const QDate fecha = leerFecha(valor, formato);
            // The time a pattern such as "dd/MM/yyyy hh:mm" writes stays with
            // the date, shown and kept in the Tag; the store takes the date.
            const QDateTime momento = structures::leerMomentoPlantilla(valor, formato);
            const bool conHora =
                fecha.isValid() && momento.date() == fecha && momento.time() != QTime(0, 0);
            PaginaCampos::fijarTag(e, conHora           ? QVariant(momento)
                                      : fecha.isValid() ? QVariant(fecha)
                                                        : QVariant());
            e->setText(conHora           ? core::Format(momento, formato)
                       : fecha.isValid() ? textoFecha(fecha, formato)
                                         : valor);
            if (!fecha.isValid() && !valor.trimmed().isEmpty()) {
                *problema = QString("El valor \"%1\" del campo %2 no es una fecha.")
                                .arg(citado(valor), citado(nombre));
                return false;
            }
        } else {
            alcanzado = false;
        }
        break;
    case structures::FormaValor::Imagen:
    case structures::FormaValor::Ninguna:
        break;
    }
    if (!alcanzado) {
        *problema = QString("No se pudo llegar al control del campo %1.").arg(citado(nombre));
        return false;
    }
    return true;
}

void aplicarPlantilla(PaginaCampos &p, const QStringList &lineas,
                      const std::function<void(const QString &)> &registrarUno)
{
    // A few problems are logged one by one; a template full of them once,
    // with their count, so that a hostile file cannot flood the log.
    constexpr int kProblemasSueltos = 3;
    QStringList problemas;
    const auto registrar = [&problemas](const QString &problema) { problemas << problema; };
    QStringList nombres;
    for (int i : p.indices(TTL))
        if (i != 0)
            nombres << PaginaCampos::tag(p.control(TTL, i))
                           .toString()
                           .section(structures::kSeparador, 0, 0);
    const structures::LecturaPlantilla lectura = structures::recorrerPlantilla(lineas, nombres);
    for (const QString &problema : lectura.problemas)
        registrar(problema);
    for (const structures::LecturaPlantilla::Valor &v : lectura.valores) {
        QString problema;
        if (!ponerValorCampo(p, campoPorNombre(p, v.campo), v.valor, structures::leerFechaPlantilla,
                             &problema))
            registrar(problema);
    }
    if (problemas.size() <= kProblemasSueltos) {
        for (const QString &problema : std::as_const(problemas))
            registrarUno(problema);
    } else {
        registrarUno(
            QString("La plantilla tiene %1 líneas que no se pudieron tomar. La primera: %2")
                .arg(problemas.size())
                .arg(problemas.first()));
    }
}

} // namespace documents
