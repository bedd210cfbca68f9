/*
 * Builds the window that tells the user an operation failed, and decides how a report reaches the
 * screen. mostrarReporte() drops the report when there is no widget application or an error window
 * already exists; otherwise a factory constructs and fills the window, and the kind of form
 * decides between backdrop and dimming. The constructor records the window in a shared guarded
 * pointer, which abierta() reads. It also places every control once, technical rows included, so
 * llenar() can fill them while collapsed and alternar() only has to change the window's height.
 */
#include "core/ZUVwSysME.h"

#include "core/Lanzador.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace core
{

namespace
{

const QColor kTextoMensaje = ui::vbColor(ui::paleta::kGrisPizarra);
const QColor kTitulo = ui::vbColor(ui::paleta::kPizarraClara);
const QString kTituloPrograma = QStringLiteral("Clinara");

// The guarded pointer becomes null by itself when the window is destroyed, so no destructor has to
// clear it before another report can open.
QPointer<ZUVwSysME> &instancia()
{
    static QPointer<ZUVwSysME> v;
    return v;
}

// Works on a copy of the widget's palette, so the roles other than `rol` keep their colours.
void pintar(QWidget *w, QPalette::ColorRole rol, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(rol, color);
    w->setPalette(pal);
}

// Long text wraps to the width, and both scroll bars start off. A caller that wants a vertical bar
// turns it on afterwards, as the constructor does for Text1 but not for Label7.
QPlainTextEdit *cajaTexto(QWidget *padre, const char *nombre, const QColor &fondo)
{
    auto *t = new QPlainTextEdit(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFont(ui::fuente("Open Sans", 11.25));
    QPalette pal = t->palette();
    pal.setColor(QPalette::Base, fondo);
    pal.setColor(QPalette::Text, kTextoMensaje);
    t->setPalette(pal);
    return t;
}

} // namespace

ZUVwSysME::ZUVwSysME(QWidget *parent) : VentanaSecundaria(parent)
{
    setObjectName("ZUVwSysME");
    // Registered before the controls are built: a report raised during the rest of the
    // construction already finds a window open and is dropped.
    instancia() = this;
    setWindowTitle("Error");
    setDescartarApostrofo(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    ui::fondo(this, ui::paleta::kCasiBlanco);
    ui::colorTexto(this, ui::paleta::kGrisCarbon);
    barraTitulo()->setTitulo(kTituloPrograma);

    // The error window always leaves 6 behind, but never over a pending
    // reload of the main window (10: an entry was stored; 40: pending
    // documents changed), which would otherwise be lost.
    data::Sesion &s = data::sesion();
    if (s.refrescoPendiente() != 10 && s.refrescoPendiente() != 40)
        s.pedirRefresco(6);

    etiqueta("Label1", "¡Upps! sucedió algo que no esperaba", 390, 840,
             ui::fuente("Open Sans", 15.75, true), kTitulo);
    QLabel *l2 = etiqueta("Label2",
                          "Lo lamento mucho, algo no funcionó como esperaba y no se realizó. Me "
                          "envió un mensaje de error; revísalo e inténtalo de nuevo. Si no "
                          "funciona de nuevo contacta al servicio de asistencia de Quorvanta, "
                          "ellos sabrán como ayudarnos.",
                          390, 1425, ui::fuente("Open Sans", 12), kTextoMensaje);
    // etiqueta() sized the label to its unwrapped text. Wrapping needs the fixed box set next, and
    // top alignment keeps the first line at its upper edge.
    l2->setWordWrap(true);
    ui::Twips::colocar(l2, 390, 1425, 8355, 1350);
    l2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont rotulo = ui::fuente("Open Sans Semibold", 8.25, true);
    etiqueta("Label3(0)", "MENSAJE", 390, 2940, rotulo, kTitulo);
    // Created before the text box, because later siblings stack above earlier ones and the box
    // must lie over the frame.
    m_bordeTexto = new QFrame(this);
    m_bordeTexto->setObjectName("TextBorde1");
    m_bordeTexto->setFrameShape(QFrame::Box);
    m_bordeTexto->setLineWidth(1);
    ui::Twips::colocar(m_bordeTexto, 390, 3180, 8265, 1725);
    colorBordeTexto(ui::vbColor(ui::paleta::kGrisLinea));
    m_texto1 = cajaTexto(this, "Text1", ui::vbColor(ui::paleta::kBlanco));
    m_texto1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Leaves the frame visible around the box: the right edges are 480 + 8145 = 8625 against 390 +
    // 8265 = 8655, and the bottoms 4875 against 4905. Changing one rectangle means changing the
    // other.
    ui::Twips::colocar(m_texto1, 480, 3210, 8145, 1665);
    m_texto1->installEventFilter(this);

    m_mostrar =
        new ui::BotonPlano("Mostrar información técnica para Asistencia de Quorvanta", this);
    m_mostrar->setObjectName("BotonMostrar");
    m_mostrar->setFont(ui::fuente("Open Sans Extrabold", 12, true));
    m_mostrar->setColores(kTextoMensaje, ui::vbColor(ui::paleta::kPizarraOscura),
                          ui::vbColor(ui::paleta::kBlanco), ui::vbColor(ui::paleta::kBlanco));
    ui::Twips::colocar(m_mostrar, 390, 5220, 8265, 600);
    connect(m_mostrar, &QAbstractButton::clicked, this, &ZUVwSysME::alternar);

    const QColor oscuro = ui::vbColor(ui::paleta::kGrisCarbon);
    const QFont valor = ui::fuente("Open Sans", 11.25);
    etiqueta("Label3(1)", "ORIGEN", 525, 6270, rotulo, oscuro);
    etiqueta("Label3(2)", "VENTANA", 390, 6690, rotulo, oscuro);
    etiqueta("Label3(3)", "PROCESO", 390, 7110, rotulo, oscuro);
    etiqueta("Label3(4)", "DETALLE", 480, 7530, rotulo, oscuro);
    m_origen = etiqueta("Label4", "Ninguno", 1245, 6225, valor, kTextoMensaje);
    m_ventana = etiqueta("Label5", "Ninguno", 1245, 6645, valor, kTextoMensaje);
    m_proceso = etiqueta("Label6", "Ninguno", 1245, 7065, valor, kTextoMensaje);
    // The labels were sized to "Ninguno", which would cut off longer values. Each keeps its height
    // on the window, converted back from pixels, and gets the full row width.
    for (QLabel *l : {m_origen, m_ventana, m_proceso})
        ui::Twips::colocar(l, 1245, ui::Twips::dePixeles(l->y()), 7365, 390);
    m_detalle = cajaTexto(this, "Label7", ui::vbColor(ui::paleta::kCasiBlanco));
    ui::Twips::colocar(m_detalle, 1245, 7530, 7365, 675);

    // Folding works by geometry alone: the button ends at 5220 + 600 = 5820, the first technical
    // row starts at 6225, which is the collapsed height, and the detail ends at 7530 + 675 = 8205,
    // within the expanded 8465. A control moved or added must respect these limits.
    setTamanoTwips(anchoTwips, altoPlegado);
}

QLabel *ZUVwSysME::etiqueta(const char *nombre, const QString &texto, int izquierda, int arriba,
                            const QFont &fuente, const QColor &color)
{
    auto *l = new QLabel(texto, this);
    l->setObjectName(nombre);
    l->setFont(fuente);
    pintar(l, QPalette::WindowText, color);
    // Must follow setFont(), since the size is computed from the font in use.
    l->adjustSize();
    ui::Twips::mover(l, izquierda, arriba);
    return l;
}

// A plain Box frame is drawn in the WindowText colour, so changing that role recolours the border.
// m_bordeTexto must exist by then.
void ZUVwSysME::colorBordeTexto(const QColor &color)
{
    pintar(m_bordeTexto, QPalette::WindowText, color);
}

QString textoReporteMostrado(const QString &texto)
{
    // A clinic's query or a value the store quoted may be far longer than
    // any statement, path or reason; the log keeps it whole.
    constexpr int kLargoMostrado = 4000;
    // Exactly 4000 characters still pass untouched; from 4001 on the text is shortened.
    return texto.size() > kLargoMostrado ? data::Texto::recortado(texto, kLargoMostrado) : texto;
}

// Description, origin and detail go through the length limit; window and procedure are shown as
// given.
void ZUVwSysME::llenar(const QString &descripcion, const QString &origen, const QString &ventana,
                       const QString &proceso, const QString &detalle)
{
    m_texto1->setPlainText(textoReporteMostrado(descripcion));
    m_origen->setText(textoReporteMostrado(origen));
    m_ventana->setText(ventana);
    m_proceso->setText(proceso);
    m_detalle->setPlainText(textoReporteMostrado(detalle));
}

QString ZUVwSysME::descripcion() const
{
    // Read back from the control, so a description over the limit comes back shortened, not as
    // llenar() received it.
    return m_texto1->toPlainText();
}

void ZUVwSysME::alternar()
{
    // The state is kept, not read back from the height, so any display
    // scaling gives the same answer.
    m_expandido = !m_expandido;
    if (m_expandido) {
        setTamanoTwips(anchoTwips, altoExpandido);
        m_mostrar->setText("&Ocultar");
    } else {
        setTamanoTwips(anchoTwips, altoPlegado);
        m_mostrar->setText("&Mostrar información de ayuda para los de Quorvanta");
    }
}

// Only watches the focus of the description box to recolour its frame. The event is not consumed
// here: the base class decides what to return.
bool ZUVwSysME::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_texto1) {
        if (evento->type() == QEvent::FocusIn)
            colorBordeTexto(ui::vbColor(ui::paleta::kGrisAzulado));
        else if (evento->type() == QEvent::FocusOut)
            colorBordeTexto(ui::vbColor(ui::paleta::kGrisBorde));
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

ZUVwSysME *ZUVwSysME::abierta()
{
    return instancia().data();
}

void ZUVwSysME::mostrarReporte(const QString &descripcion, const QString &origen,
                               const QString &ventana, const QString &proceso,
                               const QString &detalle, QWidget *formulario)
{
    // No window without a widget application, and only one error window at a time.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || abierta())
        return;
    // Captures the report's texts by reference, so it must not be called after this function has
    // returned.
    const FabricaVentana fabrica = [&](QWidget *padre) -> QDialog * {
        auto *v = new ZUVwSysME(padre);
        v->llenar(descripcion, origen, ventana, proceso, detalle);
        return v;
    };
    // The program's own windows (sign-in, main window, record-entry window)
    // are top-level windows that are no dialogs: they get the backdrop. A
    // dialog is dimmed itself.
    if (formulario && formulario->isWindow() && !qobject_cast<QDialog *>(formulario)) {
        mostrarSobreFondo(VentanaError, areaVentana(formulario), fabrica);
        return;
    }
    // Reached with no form, a dialog or a widget that is not a window. The event loop run below
    // may destroy the form, so it is tested again before its opacity is restored.
    QPointer<QWidget> dialogo = formulario;
    if (dialogo)
        proVentanaTransparencia(dialogo, true, false, 100);
    // The form owns the window as its parent and may delete it first; the pointer is then null and
    // the delete below does nothing. Otherwise that delete also clears the shared pointer, letting
    // the next report open.
    QPointer<QDialog> v = fabrica(formulario);
    ui::plataforma().ejecutar(*v);
    delete v.data();
    if (dialogo)
        proVentanaTransparencia(dialogo, false, false, 255);
}

} // namespace core
