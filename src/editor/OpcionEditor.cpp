/*
 * Builds a picture and a label that act as one option or check box. Both are children of the given
 * parent widget, and a left click on either, caught by the shared event filter, comes out as
 * pulsada(). The click changes nothing by itself: the state stays in the picture's properties
 * until poner() is called with a new one.
 */
#include "editor/OpcionEditor.h"

#include "ui/Aspecto.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Propiedades.h"
#include "ui/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace editor
{

namespace
{
constexpr int kLadoOpcion = 360;

QString nombreEtiqueta(const QString &nombre)
{
    const int parentesis = nombre.indexOf('(');
    return parentesis < 0 ? nombre + "_LBL"
                          : nombre.left(parentesis) + "_LBL" + nombre.mid(parentesis);
}
} // namespace

OpcionEditor::OpcionEditor(QWidget *padre, const QString &nombre, const QString &texto,
                           int izquierda, int arriba, int ancho, const QColor &colorTexto)
    : QObject(padre)
{
    setObjectName(nombre);
    m_imagen = new QLabel(padre);
    m_imagen->setObjectName(nombre);
    m_imagen->setScaledContents(true);
    ui::Twips::colocar(m_imagen, izquierda, arriba, kLadoOpcion, kLadoOpcion);
    m_etiqueta = new QLabel(texto, padre);
    m_etiqueta->setObjectName(nombreEtiqueta(nombre));
    m_etiqueta->setFont(ui::fuente("Open Sans", 9));
    QPalette p = m_etiqueta->palette();
    p.setColor(QPalette::WindowText, colorTexto);
    m_etiqueta->setPalette(p);
    // The label starts 420 twips after the picture's left edge: 360 of picture and 60 of gap.
    ui::Twips::colocar(m_etiqueta, izquierda + kLadoOpcion + 60, arriba, ancho, kLadoOpcion);
    for (QLabel *l : {m_imagen, m_etiqueta}) {
        ui::Iconos::manoEn(l);
        l->installEventFilter(this);
    }
}

void OpcionEditor::poner(const QString &clave, const QString &tag)
{
    // Picture and Tag are set together so that marcada() agrees with what is shown.
    ui::imagen(m_imagen, "ico32x32", clave);
    m_imagen->setProperty(ui::kTag, tag);
}

QString OpcionEditor::clave() const
{
    return m_imagen->property("Imagen").toString();
}

QString OpcionEditor::tag() const
{
    return m_imagen->property(ui::kTag).toString();
}

void OpcionEditor::setEnabled(bool habilitada)
{
    m_imagen->setEnabled(habilitada);
    m_etiqueta->setEnabled(habilitada);
}

bool OpcionEditor::isEnabled() const
{
    // The picture alone answers, so a label disabled by habilitarTexto() does not change the
    // result.
    return m_imagen->isEnabled();
}

void OpcionEditor::setTexto(const QString &texto)
{
    m_etiqueta->setText(texto);
}

void OpcionEditor::habilitarTexto(bool habilitado, ui::ColorVB color)
{
    m_etiqueta->setEnabled(habilitado);
    ui::colorTexto(m_etiqueta, color);
}

bool OpcionEditor::eventFilter(QObject *objeto, QEvent *evento)
{
    // A filter runs before the widget handles the event, so the enabled state is checked here, for
    // picture and label each on its own.
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
        static_cast<QWidget *>(objeto)->isEnabled()) {
        Q_EMIT pulsada();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace editor
