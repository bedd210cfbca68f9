#include "editor/AvisoRecuperacion.h"

#include "ui/Aspecto.h"
#include "ui/Fuentes.h"

#include <QEvent>

namespace editor
{

namespace
{
constexpr ui::ColorVB kFondoAviso = ui::paleta::kAmarilloAviso;
constexpr int kMargen = 6;
} // namespace

AvisoRecuperacion::AvisoRecuperacion(QWidget *ventana, QWidget *debajoDe)
    : QLabel(ventana), m_debajoDe(debajoDe)
{
    setObjectName("AvisoRecuperacion");
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(ui::fuente("Open Sans", 9.75, true));
    setMargin(kMargen);
    ui::colorear(this, kFondoAviso, ui::paleta::kRojoFalta);
    hide();
    ventana->installEventFilter(this);
}

QString AvisoRecuperacion::texto(const QString &carpeta, const QString &motivo)
{
    return "¡Atención! las copias automáticas de este documento no se están guardando en la "
           "carpeta de recuperación '" +
           carpeta + "'. " + motivo +
           " Hasta que se puedan guardar, lo escrito sólo está en esta ventana.";
}

void AvisoRecuperacion::poner(const QString &texto)
{
    if (texto.isEmpty()) {
        hide();
        return;
    }
    setText(texto);
    colocar();
    show();
    raise();
}

void AvisoRecuperacion::colocar()
{
    const QWidget *ventana = parentWidget();
    const int arriba =
        m_debajoDe ? m_debajoDe->mapTo(ventana, QPoint(0, m_debajoDe->height())).y() : 0;
    const int ancho = ventana->width();
    setGeometry(0, arriba, ancho, heightForWidth(ancho));
}

bool AvisoRecuperacion::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parentWidget() && evento->type() == QEvent::Resize && isVisible())
        colocar();
    return QLabel::eventFilter(objeto, evento);
}

} // namespace editor
