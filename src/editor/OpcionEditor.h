#pragma once

#include "ui/Colores.h"

#include <QObject>
#include <QString>

class QColor;
class QLabel;
class QWidget;

namespace editor
{

// An option or check box of the editor's pop-ups: a picture whose Tag holds
// the state ("ON" chosen or ticked, "" not) and a label beside it; a click on
// the label is a click on the picture.
class OpcionEditor : public QObject
{
    Q_OBJECT

public:
    // The picture 360 twips square at (`izquierda`, `arriba`), the label
    // `ancho` wide after it; `nombre` names the picture, "<nombre>_LBL" the label
    // (an array's element: "X(1)" gives "X_LBL(1)").
    OpcionEditor(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
                 int arriba, int ancho, const QColor &colorTexto);

    // Shows `clave` of the 32×32 list and sets the state.
    void poner(const QString &clave, const QString &tag);
    QString clave() const;
    QString tag() const;
    bool marcada() const { return tag() == QLatin1String("ON"); }
    // Picture and label together.
    void setEnabled(bool habilitada);
    bool isEnabled() const;
    // The label's text; the label alone enabled or not, its text in `color`
    // (the picture keeps taking clicks).
    void setTexto(const QString &texto);
    void habilitarTexto(bool habilitado, ui::ColorVB color);

Q_SIGNALS:
    void pulsada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLabel *m_imagen = nullptr;
    QLabel *m_etiqueta = nullptr;
};

} // namespace editor
