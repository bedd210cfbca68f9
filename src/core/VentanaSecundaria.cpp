/*
 * A frameless dialog that draws its own title bar and border and handles its keys before its
 * controls do. An event filter on the whole application passes each key press meant for this
 * window to teclaPrevia(), which may open the help, close the window or swallow the key. Closing
 * by key goes through the title bar's button, so a disabled button blocks both. While
 * `m_mantenerMarco` is set, activating or moving the window also has the main window's grey frame
 * follow it.
 */
#include "core/VentanaSecundaria.h"

#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>

namespace core
{

VentanaSecundaria::VentanaSecundaria(QWidget *parent, ui::BarraTitulo::Estilo estilo)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_barra(new ui::BarraTitulo(this, estilo)), m_borde(new QFrame(this))
{
    m_borde->setObjectName("FormBorder");
    m_borde->setFrameShape(QFrame::Box);
    m_borde->setLineWidth(1);
    QPalette pal = m_borde->palette();
    pal.setColor(QPalette::WindowText, ui::vbColor(ui::paleta::kGrisBorde));
    m_borde->setPalette(pal);
    // The border covers the whole window, so without this it could take clicks meant for what lies
    // beneath it.
    m_borde->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_borde->lower();
    connect(botonCerrar(), &QAbstractButton::clicked, this, &QDialog::close);
    // The flag is read at each drag, so a change made after construction takes effect.
    connect(m_barra, &ui::BarraTitulo::arrastrada, this, [this] {
        if (m_mantenerMarco)
            ventanaAPP().marcoBajo(this);
    });
    // Key presses go to the focused control, so a filter on the dialog alone would miss them. Each
    // live window of this class adds its own filter, which is why eventFilter() checks the window.
    qApp->installEventFilter(this);
}

VentanaSecundaria::~VentanaSecundaria()
{
    qApp->removeEventFilter(this);
}

ui::BotonPlano *VentanaSecundaria::botonCerrar() const
{
    return m_barra->botonCerrar();
}

void VentanaSecundaria::setTitulo(const QString &titulo)
{
    setWindowTitle(titulo);
    m_barra->setTitulo(titulo);
}

void VentanaSecundaria::setTamanoTwips(int ancho, int alto)
{
    setFixedSize(ui::Twips::aPixeles(ancho), ui::Twips::aPixeles(alto));
    acomodar(); // a hidden window gets its resize event only when shown
}

// True means the button was clicked, not that the window closed: a close handler may still refuse.
bool VentanaSecundaria::cerrarSiHabilitado()
{
    ui::BotonPlano *cerrar = botonCerrar();
    if (!cerrar->isEnabled())
        return false;
    cerrar->click();
    return true;
}

void VentanaSecundaria::mostrarAyuda()
{
    // The help window is a child of this one and runs its own event loop, so it may be gone on
    // return; the guarded pointer then makes the delete harmless. A missing window returns before
    // the transparency is changed, leaving nothing to restore.
    QPointer<QDialog> ayuda = crearVentana(VentanaAyudas, this);
    if (!ayuda)
        return;
    proVentanaTransparencia(this, true, false, 100);
    ui::plataforma().ejecutar(*ayuda);
    delete ayuda.data();
    proVentanaTransparencia(this, false, false, 255);
}

bool VentanaSecundaria::teclaPrevia(QKeyEvent *evento)
{
    // The keypad flag is dropped so that it cannot spoil the exact match on Ctrl; Ctrl+Shift+Q
    // does not close.
    const Qt::KeyboardModifiers mods = evento->modifiers() & ~Qt::KeypadModifier;
    if (evento->key() == Qt::Key_F1 && m_ayudaF1) {
        mostrarAyuda();
        return true;
    }
    if (evento->key() == Qt::Key_Escape ||
        (evento->key() == Qt::Key_Q && mods == Qt::ControlModifier)) {
        // The key counts as used even when the button is disabled, so Esc never travels on to a
        // control.
        cerrarSiHabilitado();
        return true;
    }
    // Compares the text typed rather than the key code, so it works on any keyboard layout.
    if (m_descartarApostrofo && evento->text() == QLatin1String("'"))
        return true;
    return false;
}

bool VentanaSecundaria::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key for this window or any of its controls is seen here first. A key
    // used here goes no further; one left alone goes on to its control and,
    // ignored there, up to the parents, where it is looked at again with the
    // same (unused) result.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == this &&
        teclaPrevia(static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

bool VentanaSecundaria::event(QEvent *evento)
{
    // Move events cover every change of position, including those made by code rather than by
    // dragging the title bar.
    if (m_mantenerMarco &&
        (evento->type() == QEvent::WindowActivate || evento->type() == QEvent::Move))
        ventanaAPP().marcoBajo(this);
    return QDialog::event(evento);
}

void VentanaSecundaria::keyPressEvent(QKeyEvent *evento)
{
    // Esc is the window's own key (see teclaPrevia), not QDialog's reject.
    if (evento->key() == Qt::Key_Escape) {
        // QDialog would answer Esc with reject(), which ignores whether the close button is
        // enabled.
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void VentanaSecundaria::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    acomodar();
}

// The bar takes the full width and keeps its own height; the border fills the window and goes to
// the back so that it does not paint over the controls.
void VentanaSecundaria::acomodar()
{
    m_barra->setGeometry(0, 0, width(), m_barra->height());
    m_borde->setGeometry(rect());
    m_borde->lower();
}

} // namespace core
