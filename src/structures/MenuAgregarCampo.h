#pragma once

#include "structures/ArrastreCampo.h"
#include "ui/BotonPlano.h"

#include <QFrame>
#include <QVector>

namespace structures
{

// One kind button of the "Agregar campo" menu: pressing it and moving the
// pointer drags the kind out (caption = the new field's title, Tag = kind).
// The grab point is where it was pressed, so the field lands where the
// dragged outline's top left corner was.
class BotonTipoCampo : public ui::BotonPlano
{
    Q_OBJECT

public:
    BotonTipoCampo(const QString &tipo, const QString &titulo, QWidget *parent = nullptr);
    // The drag's data as the last press left it.
    ArrastreCampo arrastre() const { return m_arrastre; }

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    ArrastreCampo m_arrastre;
    QPoint m_presion;
    bool m_presionado = false;
};

// `BotonAgregarCampoMenu`: the pop-up above "Agregar campo" holding the
// thirteen kind buttons, grouped by dotted separators.
class MenuAgregarCampo : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kAncho = 2370;
    static constexpr int kAlto = 8190;

    explicit MenuAgregarCampo(QWidget *parent = nullptr);
    // The buttons from top to bottom.
    const QVector<BotonTipoCampo *> &botones() const { return m_botones; }

private:
    QVector<BotonTipoCampo *> m_botones;
};

} // namespace structures
