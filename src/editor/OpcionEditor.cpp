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
    imagen = new QLabel(padre);
    imagen->setObjectName(nombre);
    imagen->setScaledContents(true);
    ui::Twips::colocar(imagen, izquierda, arriba, kLadoOpcion, kLadoOpcion);
    etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombreEtiqueta(nombre));
    etiqueta->setFont(ui::fuente("Open Sans", 9));
    QPalette p = etiqueta->palette();
    p.setColor(QPalette::WindowText, colorTexto);
    etiqueta->setPalette(p);
    ui::Twips::colocar(etiqueta, izquierda + kLadoOpcion + 60, arriba, ancho, kLadoOpcion);
    for (QLabel *l : {imagen, etiqueta}) {
        ui::Iconos::manoEn(l);
        l->installEventFilter(this);
    }
}

void OpcionEditor::poner(const QString &clave, const QString &tag)
{
    ui::imagen(imagen, "ico32x32", clave);
    imagen->setProperty(ui::kTag, tag);
}

QString OpcionEditor::clave() const
{
    return imagen->property("Imagen").toString();
}

QString OpcionEditor::tag() const
{
    return imagen->property(ui::kTag).toString();
}

void OpcionEditor::setEnabled(bool habilitada)
{
    imagen->setEnabled(habilitada);
    etiqueta->setEnabled(habilitada);
}

bool OpcionEditor::isEnabled() const
{
    return imagen->isEnabled();
}

bool OpcionEditor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton &&
        static_cast<QWidget *>(objeto)->isEnabled()) {
        Q_EMIT pulsada();
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace editor
