/*
 * Builds the labels, flat buttons and fixed texts the sign-in panels share, plus the field outline
 * and the panel base they stand on. The helpers give each control its parent, object name, font
 * and colours but leave placing it to the caller; the parent then owns it. An outline is a
 * separate widget that watches its field through an event filter, so the field itself knows
 * nothing of it. A derived panel gets its place and hidden state from the base constructor.
 */
#include "core/PanelInicioSesion.h"

#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace core
{

namespace EstiloInicioSesion
{

QLabel *etiqueta(QWidget *padre, const char *nombre, const QString &texto, int color,
                 const QFont &fuente)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setFont(fuente);
    // Red is the low byte of a VB colour, so 255 becomes "#ff0000" here, the form a style sheet
    // reads.
    l->setStyleSheet(QString("color: %1; background: transparent;").arg(ui::vbColor(color).name()));
    return l;
}

ui::BotonPlano *botonPlano(QWidget *padre, const QString &nombre, const QString &texto, int fondo,
                           int encima, int colorTexto, const QFont &fuente)
{
    auto *b = new ui::BotonPlano(texto, padre);
    b->setObjectName(nombre);
    b->setFont(fuente);
    const QColor letra = ui::vbColor(colorTexto);
    // The text colour goes in twice, so the hover changes only the background; passing equal
    // `fondo` and `encima` leaves no hover change.
    b->setColores(ui::vbColor(fondo), ui::vbColor(encima), letra, letra);
    return b;
}

ui::BotonPlano *botonPlano(QWidget *padre, const QString &nombre, const QString &texto, int fondo,
                           int encima)
{
    return botonPlano(padre, nombre, texto, fondo, encima, kBlanco, ui::fuente("Open Sans", 11.25));
}

QPlainTextEdit *textoFijo(QWidget *padre, const char *nombre, const QString &texto, int color,
                          const QFont &fuente)
{
    auto *t = new QPlainTextEdit(padre);
    t->setObjectName(nombre);
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setFont(fuente);
    t->setPlainText(texto);
    // Text flush with the captions above it.
    t->document()->setDocumentMargin(0);
    t->setStyleSheet(QString("QPlainTextEdit { color: %1; background: %2; }")
                         .arg(ui::css(color), ui::css(ui::paleta::kBlanco)));
    // The explanations carry their own line breaks.
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With wrapping and both bars off, text larger than the box is cut, so the caller must size
    // the box for the whole text.
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

QPixmap imagen32(const char *clave)
{
    return ui::Iconos::dibujar(QString::fromLatin1(clave), QSize(32, 32));
}

} // namespace EstiloInicioSesion

BordeCampo::BordeCampo(QWidget *padre, const char *nombre, bool relleno)
    : QFrame(padre), m_relleno(relleno)
{
    setObjectName(nombre);
    pintar(EstiloInicioSesion::kBorde);
}

void BordeCampo::pintar(int color)
{
    m_color = color;
    setProperty("colorBorde", color);
    // No selector: the outline has no children, and its name may carry 'ñ'.
    setStyleSheet(QString("border: 1px solid %1; background: %2;")
                      .arg(ui::css(color),
                           m_relleno ? ui::css(ui::paleta::kBlanco) : QString("transparent")));
}

// One outline follows one field: a second call replaces `m_campo`, and events of the earlier field
// are then ignored.
void BordeCampo::seguirFoco(QWidget *campo)
{
    m_campo = campo;
    campo->installEventFilter(this);
}

bool BordeCampo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_campo) {
        // Either focus change overwrites whatever colour was painted before, a missing-data one
        // included.
        if (evento->type() == QEvent::FocusIn)
            pintar(EstiloInicioSesion::kBordeFoco);
        else if (evento->type() == QEvent::FocusOut)
            pintar(EstiloInicioSesion::kBorde);
    }
    // The base returns false, so the field still handles its own focus events.
    return QFrame::eventFilter(objeto, evento);
}

PanelInicioSesion::PanelInicioSesion(QWidget *padre, const char *nombre) : QFrame(padre)
{
    setObjectName(nombre);
    ui::fondo(this, ui::paleta::kBlanco);
    ui::Twips::colocar(this, 7740, 300, 5265, 5955);
    // An explicit hide keeps the panel hidden when its parent is shown; it appears only once shown
    // itself.
    hide();
}

ui::BotonPlano *PanelInicioSesion::crearBotonSalir(int indice)
{
    using namespace EstiloInicioSesion;
    auto *b = botonPlano(this, QString("BotonSalirAplicacion(%1)").arg(indice), "Salir", kRojo,
                         kRojoEncima);
    ui::Twips::colocar(b, 480, 5070, 900, 600);
    connect(b, &QPushButton::clicked, this, &PanelInicioSesion::salir);
    return b;
}

} // namespace core
