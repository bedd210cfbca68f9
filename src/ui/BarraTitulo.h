#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class QLabel;

namespace ui
{

class BotonPlano;

// Drawn title bar of a borderless window (`FormBarraTitulo`): the title in
// white (`FormBarraTituloTXT`), a close button at the right end (`FormCerrar`,
// no text, picture "icoFormClose", tooltip "Ctrl + Q"), and dragging the bar
// or the title moves the window through the window system.
class BarraTitulo : public QWidget
{
    Q_OBJECT

public:
    enum class Estilo {
        Familia,  // solid RGB(44, 48, 58): windows shared with the program family
        Programa, // RGB(79, 79, 79) with upward hatching RGB(85, 85, 85): our own dialogs
    };

    static constexpr int altoTwips = 600;

    explicit BarraTitulo(QWidget *parent, Estilo estilo = Estilo::Familia);

    Estilo estilo() const { return m_estilo; }
    void setEstilo(Estilo estilo);
    QColor colorFondo() const;

    QLabel *titulo() const { return m_titulo; }
    void setTitulo(const QString &texto);
    BotonPlano *botonCerrar() const { return m_cerrar; }
    // Width of the close button, in twips (1005 unless a window says otherwise).
    void setAnchoCerrar(int twips);

Q_SIGNALS:
    // The user began to drag the window by the bar.
    void arrastrada();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void acomodar();

    Estilo m_estilo;
    QLabel *m_titulo;
    BotonPlano *m_cerrar;
    int m_anchoCerrar = 1005;
    bool m_arrastreManual = false;
    QPoint m_origenArrastre;
};

} // namespace ui
