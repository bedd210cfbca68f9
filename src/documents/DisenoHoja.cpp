/*
 * Turns the stored prescription design of a user into sheet measures, and shares out the sheet's
 * room between date, patient and text. leerDisenoHoja queries the store and passes the row, or a
 * null pointer when there is none, to disenoHoja. That function resets the output, fills in
 * defaults for NULL columns, converts centimetres to twips and keeps the places inside the sheet.
 * The later functions take rectangles and texts already worked out and keep no state between
 * calls.
 */
#include "documents/DisenoHoja.h"

#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Errores.h"
#include "data/Formularios.h"
#include "ui/AjusteIdentidad.h"
#include "ui/Twips.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace documents
{

namespace
{
constexpr const char *kFuenteLinea1 = "Open Sans Extrabold";
constexpr const char *kFuenteLineas = "Open Sans Semibold";
constexpr const char *kFuenteTextos = "Open Sans";
constexpr const char *kPatronFecha = "dd/MMM/yyyy";

// The test is for null, not for empty: a NULL column takes the default, while a stored empty text
// stays empty.
QString oDefecto(const QString &valor, const char *defecto)
{
    return valor.isNull() ? QString::fromUtf8(defecto) : valor;
}

// The number at the start of a text: digits with a point as the only decimal sign.
double numeroInicial(const QString &texto)
{
    // Reading stops at the first character that does not fit: "12.5 pt" gives 12.5, "1,5" gives 1,
    // and "-3" or a text without digits gives 0.
    static const QRegularExpression numero("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)");
    const QRegularExpressionMatch m = numero.match(texto);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}
double entre(double valor, double maximo)
{
    // NaN compares false with both bounds and would pass through clamp, so it becomes 0 first. The
    // inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    return std::clamp(std::isfinite(valor) ? valor : 0.0, 0.0, std::max(0.0, maximo));
}

// A stored place the designer would refuse (a height of 9999 cm, a width of
// 1e7) stays on the sheet: nothing starts past its edges and the text's box
// ends at them.
void dentroDeLaHoja(DisenoHoja *d)
{
    const double ancho = d->tamano.width(), alto = d->tamano.height();
    for (QPointF *p : {&d->fecha, &d->paciente})
        *p = QPointF(entre(p->x(), ancho), entre(p->y(), alto));
    QRectF &t = d->prescripcion;
    // The corner is settled first because it decides how much is left for the size: on a sheet
    // 7653.543 wide, a left of 7000 allows a width of at most 653.543, and a left past the edge
    // leaves 0.
    const double izquierda = entre(t.left(), ancho), arriba = entre(t.top(), alto);
    t = QRectF(izquierda, arriba, entre(t.width(), ancho - izquierda),
               entre(t.height(), alto - arriba));
}
} // namespace

double DisenoHoja::twipsDeCm(double cm)
{
    return double(float(cm) * float(ui::Twips::porCentimetro));
}

bool disenoHoja(const data::FormularioRegistro *r, DisenoHoja *d, QString *motivo)
{
    *d = DisenoHoja();
    // No row is a success: the member defaults stand, conRegistro stays false and motivo is not
    // written.
    if (!r)
        return true;
    d->conRegistro = true;
    bool leido = true;
    // What the designer wrote, in the regional form "1,5" or an older "1.5"
    // (centimetres keep that rule; sizes are whole); NULL takes `defecto`.
    auto regional = [&](const QString &valor, double defecto, const char *columna) {
        if (valor.isNull())
            return defecto;
        bool ok = false;
        const double n = core::leerNumeroGuardado(valor, &ok);
        // The first unreadable value alone supplies the message. Reading goes on with defaults, so
        // the layout is filled even though the result is false.
        if (!ok && leido) {
            leido = false;
            *motivo = QString("El valor \"%1\" de %2 en Formularios no es un número")
                          .arg(valor, QString::fromUtf8(columna));
        }
        return ok ? n : defecto;
    };
    // A NULL width or height also becomes 1 cm here, unlike the 10 cm box of a user without a row.
    auto cm = [&](const QString &valor, const char *columna) {
        return DisenoHoja::twipsDeCm(regional(valor, 1, columna));
    };

    // The comparison is exact and case-sensitive: NULL, empty or another text leads to the
    // pre-printed sheet.
    if (r->TipoFormulario == "Computador") {
        d->indice = DisenoHoja::kComputador;
        for (int i = 0; i < 5; ++i)
            d->lineas[i] = r->DisenoALinea[i].isNull() ? QString("") : r->DisenoALinea[i];
        d->fuenteLinea1 = oDefecto(r->DisenoAFuenteLinea1, kFuenteLinea1);
        // NULL is replaced by "20" before regional sees it, so the numeric 20 serves for a text
        // that cannot be read, and that case still makes the function fail.
        d->puntosLinea1 =
            regional(oDefecto(r->DisenoAFuenteTamanoLinea1, "20"), 20, "DiseñoAFuenteTamañoLinea1");
        d->fuenteLineas = oDefecto(r->DisenoAFuenteLineas, kFuenteLineas);
        d->puntosLineas =
            regional(oDefecto(r->DisenoAFuenteTamanoLineas, "11"), 11, "DiseñoAFuenteTamañoLineas");
    } else {
        d->indice = DisenoHoja::kPreimpreso;
        // Horizontal swaps the sides to 12188.976 wide by 7653.543 high. This has to come before
        // dentroDeLaHoja, which clamps against tamano.
        if (r->DisenoBOrientacion == "Horizontal")
            d->tamano = QSizeF(DisenoHoja::kLargo, DisenoHoja::kCorto);
        d->fecha = QPointF(cm(r->DisenoBFechaLeft, "DiseñoBFechaLeft"),
                           cm(r->DisenoBFechaTop, "DiseñoBFechaTop"));
        d->paciente = QPointF(cm(r->DisenoBPacienteLeft, "DiseñoBPacienteLeft"),
                              cm(r->DisenoBPacienteTop, "DiseñoBPacienteTop"));
        d->prescripcion = QRectF(cm(r->DisenoBPrescripcionLeft, "DiseñoBPrescripcionLeft"),
                                 cm(r->DisenoBPrescripcionTop, "DiseñoBPrescripcionTop"),
                                 cm(r->DisenoBPrescripcionWidth, "DiseñoBPrescripcionWidth"),
                                 cm(r->DisenoBPrescripcionHeight, "DiseñoBPrescripcionHeight"));
        dentroDeLaHoja(d);
    }
    d->fuentePaciente = oDefecto(r->DisenoFuentePaciente, kFuenteTextos);
    // Unlike the header and footer sizes, an unreadable size here gives 0 and does not make the
    // function fail.
    d->puntosPaciente = numeroInicial(oDefecto(r->DisenoFuenteTamanoPaciente, "11"));
    d->fuentePresc = oDefecto(r->DisenoFuentePresc, kFuenteTextos);
    d->puntosPresc = numeroInicial(oDefecto(r->DisenoFuenteTamanoPresc, "11"));
    d->patronFecha = oDefecto(r->OpcionFormatoFecha, kPatronFecha);
    d->incluirNoHistoria = r->OpcionIncluirNoIDPaciente;
    return leido;
}

bool leerDisenoHoja(const QString &cadena, const QString &usuario, DisenoHoja *diseno,
                    data::ErrorBd *error)
{
    const QString sql = data::sqlFormulario();
    const data::ResultadoBd filas = data::Bd::consultar(cadena, sql, {usuario});
    QString motivo;
    data::FormularioRegistro registro;
    const bool hayFila = filas.ok && !filas.vacio();
    // The order matters: the row is decoded before it is laid out, and a failure at either step
    // leaves its reason in motivo. An empty result skips the decoding and is laid out as a null
    // pointer. On success error is left as it was.
    if (!filas.ok) {
        *error = filas.error;
    } else if ((hayFila && !data::leerFormulario(filas.filas.first(), &registro, &motivo)) ||
               !disenoHoja(hayFila ? &registro : nullptr, diseno, &motivo)) {
        *error = data::ErrorBd();
        error->numero = data::Errores::kAplicacion;
        error->descripcion = motivo;
        error->fuente = "Formularios";
    } else {
        return true;
    }
    error->detalle = QString("%1 [Usuario = %2]").arg(sql, usuario);
    return false;
}

double pisoLineaHoja(double puntos)
{
    return std::min(kPuntosMinimosHoja, ui::kPisoIdentidad * puntos);
}

QPointF limitesEnHoja(const QRectF &propia, const QRectF &vecinoA, const QRectF &vecinoB,
                      double derecha)
{
    double abajo = propia.bottom();
    for (const QRectF &v : {vecinoA, vecinoB}) {
        // An empty neighbour takes no room, which includes a label that lugaresEnHoja has cut down
        // to zero width or height.
        if (v.isEmpty())
            continue;
        // The neighbour must cross the height where this label starts. For a label starting at
        // 100, one spanning 80 to 150 is on its line, one spanning 80 to 100 is not, and one
        // starting at 101 counts as under it.
        const bool mismaLinea = v.top() <= propia.top() && v.bottom() > propia.top();
        if (mismaLinea && v.left() > propia.left())
            derecha = std::min(derecha, v.left());
        else if (v.top() > propia.top() && v.left() < derecha && v.right() > propia.left())
            abajo = std::min(abajo, v.top());
    }
    return QPointF(derecha, abajo);
}

LugaresHoja lugaresEnHoja(const QRectF &fecha, const QRectF &paciente, const QRectF &texto,
                          double derecha)
{
    // Cuts a label to its limits and does not enlarge it. The outer max turns a limit that falls
    // before the label's start into size 0 instead of a negative one.
    const auto limitar = [&](const QRectF &propia, const QRectF &vecino) {
        const QPointF limite = limitesEnHoja(propia, vecino, texto, derecha);
        return QRectF(propia.left(), propia.top(),
                      std::max(0.0, std::min(propia.right(), limite.x()) - propia.left()),
                      std::max(0.0, std::min(propia.bottom(), limite.y()) - propia.top()));
    };
    LugaresHoja l;
    // On equal tops the date goes first. Passing the cut rectangle to the second call matters:
    // take a date at left 3000 spanning 500 to 1100 and a patient from 500 to 6000 starting at
    // 1000. The date is cut to end at 1000, so it no longer crosses the patient's top and the
    // patient keeps its width; uncut, it would stop the patient at 3000.
    if (fecha.top() <= paciente.top()) {
        l.fecha = limitar(fecha, paciente);
        l.paciente = limitar(paciente, l.fecha);
    } else {
        l.paciente = limitar(paciente, fecha);
        l.fecha = limitar(fecha, l.paciente);
    }
    return l;
}

QString textoFechaHoja(const QDate &fecha, const QString &patron)
{
    return core::Format(fecha, patron);
}

QString textoPacienteHoja(const QString &nombre, const QString &noHistoria, bool incluirNoHistoria)
{
    // The separator stays when the number is left out, so the caption then ends in " - ".
    return nombre + " - " + (incluirNoHistoria ? noHistoria : QString());
}

} // namespace documents
