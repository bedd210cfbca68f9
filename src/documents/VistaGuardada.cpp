#include "documents/VistaGuardada.h"

#include "core/Regional.h"
#include "documents/ArreglosCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasEventos.h"
#include "structures/Campo.h"
#include "structures/TiposCampo.h"
#include "ui/Twips.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace documents
{

namespace
{

using namespace arreglo;

constexpr double kAltoLinea = 15;
constexpr double kAltoTituloVista = 300;

// What an editable field holds, and the controls it is made of.
struct CamposEditables {
    int indice = 0;
    QString tipo;
    QVariant valor;
    QString formato;
    QList<Arreglo> controles;
};

constexpr const char *kValorVista = "Valor";
constexpr const char *kFormatoVista = "Formato";

void lineaPunteada(QFrame *f)
{
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(false);
    f->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted; border-color: %1; }")
                         .arg(f->palette().color(QPalette::WindowText).name()));
    f->setProperty("BorderStyle", 3);
}

// The box keeps the value it shows, so that a printout takes the same value
// through the same rule whichever way the view was built.
void llenarCaja(QPlainTextEdit *v, const QString &tipo, const QVariant &valor,
                const QString &formato)
{
    v->setProperty(kValorVista, valor);
    v->setProperty(kFormatoVista, formato);
    v->setPlainText(textoCajaVista(v, tipo));
    const bool derecha = valorAlineadoDerecha(tipo);
    QTextOption opcion = v->document()->defaultTextOption();
    opcion.setAlignment(derecha ? Qt::AlignRight : Qt::AlignLeft);
    v->document()->setDefaultTextOption(opcion);
    v->setProperty("Alineacion", derecha ? "Derecha" : "Izquierda");
}

// A field's value box in the read-only view, the same whether the entry was
// just stored or opened from the store: under the field's line, 180 twips
// lower than the field (the date stamp's box keeps the stamp's height, or its
// one line would be cut), its line whole within the field. `campo` is the
// field's designed place: its left and top, width and height.
void ubicarValor(QPlainTextEdit *v, const RectTwips &campo, bool sello)
{
    const RectTwips &c = campo;
    controles::ubicar(v, {c.Lateral, c.Superior + 360.0, c.Ancho, sello ? c.Alto : c.Alto - 180.0});
    // A low field's box takes the room down to the field's bottom, under its line.
    controles::mostrarLineaEntera(
        v, {c.Lateral, c.Superior + 315.0 + kAltoLinea, c.Ancho, c.Alto - kAltoLinea});
}

// Lines of `texto` laid out as the box lays them out: each paragraph
// wrapped at the width its text takes.
int lineasEnCaja(const QPlainTextEdit *v, double margen)
{
    const double ancho = v->width() - 2 * (margen + v->frameWidth());
    int lineas = 0;
    for (const QString &parrafo : v->toPlainText().split(QLatin1Char('\n'))) {
        QTextLayout capa(parrafo, v->font(), v->viewport());
        capa.setTextOption(v->document()->defaultTextOption());
        capa.beginLayout();
        for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine())
            l.setLineWidth(ancho);
        capa.endLayout();
        lineas += std::max(1, capa.lineCount());
    }
    return lineas;
}

// The value box of a field of the editing page, from the place of its input
// frame (315 twips under the field's top, as high as the field).
void ubicarSobreMarco(QPlainTextEdit *v, const RectTwips &m, bool sello = false)
{
    ubicarValor(v, {m.Lateral, m.Superior - 315.0, m.Ancho, m.Alto}, sello);
}

// The date stamp's value box over its frame, with the stamp's label hidden.
void selloEnVista(PaginaCampos &p, const QString &sello)
{
    auto *v = static_cast<QPlainTextEdit *>(p.control(VIEW, 0));
    ubicarSobreMarco(v, controles::rectTwips(p.control(MCO, 0)), true);
    llenarCaja(v, structures::kETFCH, sello, QString());
    const RectTwips m = controles::rectTwips(p.control(MCO, 0));
    lineasEnteras(v, {m.Lateral, m.Superior - 315.0, m.Ancho, m.Alto});
    v->show();
    if (QWidget *etiqueta = p.control(ETQ, 0))
        etiqueta->hide();
}

QTime horaDoce(QString t)
{
    t = t.toUpper().remove(' ').remove('.');
    for (const char *forma : {"h:mm:ssAP", "hh:mm:ssAP", "h:mmAP", "hh:mmAP"}) {
        const QTime h = QTime::fromString(t, QLatin1String(forma));
        if (h.isValid())
            return h;
    }
    return QTime();
}

} // namespace

// A value box shows whole lines, and one whose lines fit in its field shows
// them all with nothing to scroll. The box lays each line on whole pixels
// (its font's height rounded up) and, under its top margin, lets nothing
// scroll only while the lines and the bottom margin leave one pixel spare.
// Where the box as placed lacks the room, it drops its margin, then reaches
// down to the field's bottom, then starts right under the field's line.
// Lines that no room holds show as many as fit, whole. Called once the box
// holds its value.
void lineasEnteras(QPlainTextEdit *v, const RectTwips &campo)
{
    const QFontMetricsF fm(v->font());
    const int alto = qCeil(fm.height() + std::max(0.0, fm.leading()));
    const int borde = v->frameWidth();
    const double margenPuesto = v->document()->documentMargin();
    const auto necesario = [&](double margen, int lineas) {
        return qCeil(2 * (margen + borde)) + lineas * alto + 1;
    };
    const int fondo = ui::Twips::aPixeles(campo.Superior + 315.0 + campo.Alto);
    const int bajoLinea = ui::Twips::aPixeles(campo.Superior + 315.0 + kAltoLinea);
    const QRect puesta = v->geometry();
    struct Sitio {
        double margen;
        int arriba;
        int abajo;
    };
    const Sitio sitios[] = {{margenPuesto, puesta.top(), puesta.bottom() + 1},
                            {0, puesta.top(), puesta.bottom() + 1},
                            {margenPuesto, puesta.top(), fondo},
                            {0, puesta.top(), fondo},
                            {0, std::min(bajoLinea, puesta.top()), fondo}};
    for (const Sitio &s : sitios) {
        const int lineas = lineasEnCaja(v, s.margen);
        if (necesario(s.margen, lineas) > s.abajo - s.arriba)
            continue;
        v->document()->setDocumentMargin(s.margen);
        v->setGeometry(puesta.x(), s.arriba, puesta.width(),
                       std::max(s.abajo == fondo ? necesario(s.margen, lineas) : 0,
                                puesta.bottom() + 1 - s.arriba));
        return;
    }
    // More lines than the field holds: as many whole ones as fit, from
    // right under the line, the rest a scroll away. A single line that the
    // field cannot hold keeps the place that shows it whole.
    if (lineasEnCaja(v, margenPuesto) <= 1)
        return;
    v->document()->setDocumentMargin(0);
    const int n = (fondo - bajoLinea - 2 * borde) / alto;
    if (n >= 1)
        v->setGeometry(puesta.x(), std::min(bajoLinea, puesta.top()), puesta.width(),
                       2 * borde + n * alto);
}

bool tieneCajaValor(const QString &tipo)
{
    const structures::DescriptorCampo *d = structures::descriptorCampo(tipo);
    return d && d->conCaja();
}

bool valorAlineadoDerecha(const QString &tipo)
{
    const structures::DescriptorCampo *d = structures::descriptorCampo(tipo);
    return d && d->valorNumerico();
}

QString textoValorGuardado(const QString &tipo, const QVariant &valor, const QString &formato)
{
    const structures::DescriptorCampo *d = structures::descriptorCampo(tipo);
    return textoMostrado(d ? d->textoValor(valor, formato) : valor.toString());
}

QString textoCajaVista(const QWidget *caja, const QString &tipo)
{
    return caja ? textoValorGuardado(tipo, caja->property(kValorVista),
                                     caja->property(kFormatoVista).toString())
                : QString();
}

QString textoMostrado(const QString &texto)
{
    const qsizetype largo = largoPuesto(texto);
    if (largo <= structures::kLargoTextoMaximo)
        return texto;
    // Stored before text fields had a bound: shown whole, it would hold the
    // program up for minutes. What is left out is said, and the store keeps it.
    qsizetype corte = 0;
    for (int contados = 0; contados < structures::kLargoTextoMaximo; ++contados)
        corte += QStringView(texto).mid(corte, 2) == QLatin1String("\r\n") ? 2 : 1;
    return texto.left(corte) +
           QString("\n[…] El documento guardado tiene %1 caracteres más en este campo, que no se "
                   "muestran.")
               .arg(largo - structures::kLargoTextoMaximo);
}

QTime leerHoraGuardada(const QString &texto)
{
    const QString t = texto.trimmed();
    for (const char *forma : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime h = QTime::fromString(t, QLatin1String(forma));
        if (h.isValid())
            return h;
    }
    return horaDoce(t);
}

QString textoResumenFecha(const QDate &fecha, const QTime &hora)
{
    return (core::Format(fecha, "dd/mmm/yyyy") + ", " + core::Format(hora, "h:mm am/pm")).toUpper();
}

void convertirEnVista(PaginaCampos &p, const QString &sello)
{
    selloEnVista(p, sello);
    // A frame becomes the line under its title, drawn in the frame's colour:
    // the marks of a refused store, and the focus, end with the editing.
    for (const CampoPagina &c : p.campos())
        if (c.marco)
            colorTextoCampo(c.marco, kColorMarcoNormal);
    // The loop loads and removes elements: each field is read before its row changes.
    QVector<CamposEditables> conCaja;
    for (const CampoPagina &c : p.campos()) {
        QVariant valor;
        if (c.descriptor && c.descriptor->conCaja() && c.adaptador().leer(c, &valor))
            conCaja.append(
                {c.indice, c.titulo.codigo, valor, c.formato(),
                 QList<Arreglo>{*c.descriptor->arregloValor()} + c.descriptor->botones()});
    }
    for (const CamposEditables &e : std::as_const(conCaja)) {
        const int i = e.indice;
        auto *v = static_cast<QPlainTextEdit *>(p.cargarElemento(VIEW, i));
        auto *marco = qobject_cast<QFrame *>(p.control(MCO, i));
        if (!v || !marco)
            continue;
        const RectTwips m = controles::rectTwips(marco);
        ubicarSobreMarco(v, m);
        v->setProperty("TabIndex", i);
        llenarCaja(v, e.tipo, e.valor, e.formato);
        lineasEnteras(v, {m.Lateral, m.Superior - 315.0, m.Ancho, m.Alto});
        v->show();
        controles::ubicar(marco, {m.Lateral, m.Superior, m.Ancho, kAltoLinea});
        // A yes/no field's frame stays hidden, as on the editable page.
        lineaPunteada(marco);
        for (Arreglo a : e.controles)
            p.quitarElemento(a, i);
    }
    // Tab order follows the element numbers.
    QWidget *anterior = nullptr;
    for (int i : p.indices(VIEW)) {
        QWidget *v = p.control(VIEW, i);
        if (anterior && v->isVisibleTo(&p))
            QWidget::setTabOrder(anterior, v);
        if (v->isVisibleTo(&p))
            anterior = v;
    }
}

void construirVista(PaginaCampos &p, const QVector<CampoActual> &campos, const QSqlRecord &fila,
                    const QString &sello)
{
    p.iniciarLectura();
    auto fila0 = [&](int i, const CampoActual &c, const QString &tipo, const QVariant &valor) {
        const int tab = p.siguienteTab();
        auto *titulo = static_cast<QLabel *>(p.cargarElemento(TTL, i));
        auto *linea = static_cast<QFrame *>(p.cargarElemento(MCO, i));
        if (!titulo || !linea)
            return;
        controles::ubicar(titulo, {c.MLateral, c.MSuperior, c.TAncho, kAltoTituloVista});
        controles::fijarTag(titulo, structures::TituloCampo{c.Campo, tipo}.textoSinMarca());
        titulo->setText(c.Titulo);
        titulo->show();
        const structures::DescriptorCampo *d = structures::descriptorCampo(tipo);
        const bool separador = d && d->lineaAlta();
        controles::ubicar(linea, {c.MLateral, c.MSuperior + 315.0, c.TAncho,
                                  separador ? double(c.TAlto) : kAltoLinea});
        lineaPunteada(linea);
        linea->show();
        // The date stamp's box keeps its row's height: 180 twips less would
        // cut its one line.
        const RectTwips caja{c.MLateral, c.MSuperior + 360.0, c.TAncho,
                             i == 0 ? double(c.TAlto) : c.TAlto - 180.0};
        p.anotarCaja(caja);
        if (!tieneCajaValor(tipo) && i != 0)
            return;
        auto *v = static_cast<QPlainTextEdit *>(p.cargarElemento(VIEW, i));
        if (!v)
            return;
        ubicarValor(v, {c.MLateral, c.MSuperior, c.TAncho, double(c.TAlto)}, i == 0);
        v->setProperty("TabIndex", tab);
        llenarCaja(v, i == 0 ? structures::kETFCH : tipo, valor, c.Formato);
        lineasEnteras(v, {c.MLateral, c.MSuperior, c.TAncho, double(c.TAlto)});
        v->show();
    };

    CampoActual sello0;
    sello0.Campo = sello0.Titulo = "Fecha";
    sello0.MLateral = twipsDeCentimetros(1.0f);
    sello0.MSuperior = twipsDeCentimetros(0.5f);
    sello0.TAncho = twipsDeCentimetros(6.5f);
    sello0.TAlto = twipsDeCentimetros(0.6f);
    // The date stamp shows as a date field.
    fila0(0, sello0, structures::descriptorCampo(structures::TipoCampo::Fecha).codigo(), sello);
    if (QWidget *etiqueta = p.control(ETQ, 0))
        etiqueta->hide();

    QWidget *anterior = p.control(VIEW, 0);
    for (int i = 1; i <= campos.size(); ++i) {
        const CampoActual &c = campos.at(i - 1);
        fila0(i, c, c.Objeto, tieneCajaValor(c.Objeto) ? fila.value(c.Campo) : QVariant());
        if (QWidget *v = p.control(VIEW, i)) {
            QWidget::setTabOrder(anterior, v);
            anterior = v;
        }
    }
    p.terminarPagina();
}

} // namespace documents
