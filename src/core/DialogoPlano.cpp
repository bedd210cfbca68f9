/*
 * Builds a frameless modal dialog that draws its own title bar, border and close button, along
 * with small helpers for twips, colours, fonts and labels. The constructor fixes the window size
 * first and then places the pieces from it. After vigilarTeclas() has run, a key pressed in a
 * child passes through eventFilter() to teclaPrevia() before the child gets it, and keys that
 * arrive at the dialog itself take the same test in keyPressEvent(). Esc and Ctrl+Q end as a click
 * on the close button, which rejects the dialog.
 */
#include "core/DialogoPlano.h"

#include "core/ZUVwAyudas.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace core
{

// Rounds to the nearest whole pixel: 600 twips give 40 and 1005 give 67.
int twips(double t)
{
    return qRound(t / 15.0);
}

// Red sits in the lowest byte, so 255 is pure red and 16711680 (255 * 65536) pure blue. Bits above
// the lowest 24 are ignored.
QColor colorVB(quint32 numero)
{
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

// `negrita` counts only when `estilo` is none of the three named styles; "Light" with `negrita`
// stays light.
QFont fuenteOpenSans(const QString &estilo, double puntos, bool negrita)
{
    QFont f("Open Sans");
    f.setPointSizeF(puntos);
    if (estilo == QLatin1String("Light"))
        f.setWeight(QFont::Light);
    else if (estilo == QLatin1String("Semibold"))
        f.setWeight(QFont::DemiBold);
    else if (estilo == QLatin1String("Extrabold"))
        f.setWeight(QFont::ExtraBold);
    else
        f.setWeight(negrita ? QFont::Bold : QFont::Normal);
    // The style name is spelled "SemiBold" and "ExtraBold" here, unlike the argument; another
    // non-empty style passes through as given.
    if (!estilo.isEmpty())
        f.setStyleName(estilo == QLatin1String("Semibold")    ? QStringLiteral("SemiBold")
                       : estilo == QLatin1String("Extrabold") ? QStringLiteral("ExtraBold")
                                                              : estilo);
    return f;
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
                 int arriba, const QFont &fuente, const QColor &color)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(fuente);
    l->setStyleSheet(QString("color: %1; background: transparent;").arg(color.name()));
    l->move(twips(izquierda), twips(arriba));
    // Sizing comes after the font and style sheet are set, since both affect the space the text
    // needs.
    l->adjustSize();
    return l;
}

namespace
{

// Shared by the bar and the close button, so the button blends into the bar until the mouse is
// over it.
const QColor kBarra(44, 48, 58);

// The close picture, drawn here: a thin white cross.
QIcon iconoCerrar()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::white, 1.6));
    pintor.drawLine(QPointF(7, 7), QPointF(17, 17));
    pintor.drawLine(QPointF(17, 7), QPointF(7, 17));
    return QIcon(p);
}

} // namespace

DialogoPlano::DialogoPlano(const QString &nombre, const QString &titulo, int anchoTwips,
                           int altoTwips, QWidget *padre, bool ayudaConF1)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint), m_ayudaConF1(ayudaConF1)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setModal(true);
    // Must precede the children: the bar, title and button take their geometry from width().
    setFixedSize(twips(anchoTwips), twips(altoTwips));
    setFont(fuenteOpenSans("Light", 9.75));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(252, 252, 252));
    paleta.setColor(QPalette::WindowText, QColor(53, 53, 53));
    setPalette(paleta);

    // Gets no geometry here; resizeEvent() fits it to the window.
    m_borde = new QFrame(this);
    m_borde->setObjectName("FormBorder");
    m_borde->setStyleSheet("#FormBorder { border: 1px solid rgb(224, 224, 224); "
                           "background: transparent; }");
    m_borde->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_barra = new QFrame(this);
    m_barra->setObjectName("FormBarraTitulo");
    m_barra->setGeometry(0, 0, width(), twips(600));
    m_barra->setStyleSheet(QString("background: %1;").arg(kBarra.name()));
    m_barra->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Centred over the bar; mouse presses on it reach the window, which drags.
    m_titulo = new QLabel(titulo, this);
    m_titulo->setObjectName("FormBarraTituloTXT");
    m_titulo->setFont(fuenteOpenSans("Semibold", 11.25, true));
    m_titulo->setStyleSheet("color: white; background: transparent;");
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setGeometry(0, 0, width(), twips(600));
    m_titulo->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Created after the bar and the title, so it is stacked above them; the opaque bar would
    // otherwise cover it.
    m_cerrar = new QPushButton(this);
    m_cerrar->setObjectName("FormCerrar");
    m_cerrar->setToolTip("Ctrl + Q");
    m_cerrar->setIcon(iconoCerrar());
    m_cerrar->setIconSize(QSize(24, 24));
    m_cerrar->setCursor(Qt::PointingHandCursor);
    m_cerrar->setFocusPolicy(Qt::TabFocus);
    m_cerrar->setGeometry(width() - twips(1005), 0, twips(1005), twips(600));
    m_cerrar->setStyleSheet(QString("QPushButton { background: %1; border: none; }"
                                    "QPushButton:hover { background: rgb(213, 0, 0); }")
                                .arg(kBarra.name()));
    connect(m_cerrar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoPlano::mostrarMensaje(QMessageBox::Icon icono, const QString &texto)
{
    QMessageBox caja(icono, "Clinara", texto, QMessageBox::Ok, this);
    caja.button(QMessageBox::Ok)->setText("Aceptar");
    caja.exec();
}

// Takes the children that exist at the time of the call, nested ones included. A control added
// later is not watched until this runs again; a repeated call does not filter a child twice.
void DialogoPlano::vigilarTeclas()
{
    for (QWidget *hijo : findChildren<QWidget *>())
        hijo->installEventFilter(this);
}

bool DialogoPlano::teclaPrevia(QKeyEvent *evento)
{
    // Keeps Shift, Ctrl and Alt only, so Ctrl+Shift+Q does not close while a keypad flag makes no
    // difference.
    const Qt::KeyboardModifiers mods =
        evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Compares the text produced, not the key code, so it works whichever key the keyboard layout
    // uses for the apostrophe.
    if (m_sinApostrofo && evento->text() == QLatin1String("'"))
        return true;
    if (evento->key() == Qt::Key_F1 && m_ayudaConF1) {
        mostrarAyuda();
        return true;
    }
    if (evento->key() == Qt::Key_Escape ||
        (evento->key() == Qt::Key_Q && mods == Qt::ControlModifier)) {
        // Clicking the button, rather than calling reject(), gives the keys and the mouse one
        // path. The key counts as used even when the button is disabled; otherwise QDialog would
        // handle Esc itself and close the window.
        if (m_cerrar->isEnabled())
            m_cerrar->click();
        return true;
    }
    return false;
}

void DialogoPlano::mostrarAyuda()
{
    // About 39% opaque while exec() blocks; afterwards the window goes to full opacity, not to an
    // earlier value.
    setWindowOpacity(100.0 / 255.0);
    ZUVwAyudas ayuda(this);
    ayuda.exec();
    setWindowOpacity(1.0);
}

bool DialogoPlano::eventFilter(QObject *objeto, QEvent *evento)
{
    // The cast relies on the type test before it. Returning true keeps the key from the child.
    if (evento->type() == QEvent::KeyPress && teclaPrevia(static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

// Also receives keys that a child ignored, so an override of teclaPrevia() can see the same key
// press twice.
void DialogoPlano::keyPressEvent(QKeyEvent *evento)
{
    if (teclaPrevia(evento))
        return;
    QDialog::keyPressEvent(evento);
}

void DialogoPlano::mousePressEvent(QMouseEvent *evento)
{
    // Needs the left button alone, within the top 40 pixels or so. windowHandle() is null until
    // the native window exists.
    if (evento->buttons() == Qt::LeftButton && evento->position().y() <= twips(600) &&
        windowHandle()) {
        windowHandle()->startSystemMove();
        return;
    }
    QDialog::mousePressEvent(evento);
}

void DialogoPlano::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    // Lowered beneath its siblings, so the frame never draws over the controls.
    m_borde->setGeometry(rect());
    m_borde->lower();
}

} // namespace core
