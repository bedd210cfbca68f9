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
// or the title moves the window through the window system. The main window
// adds minimise and maximise beside the close button and places the parts
// with its own layout.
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

    // Minimise and maximise left of the close button, the three side by side
    // in one frame (`FormBarraTituloBTN`) at the right end; each as wide as
    // the close button.
    void agregarBotonesVentana();
    QWidget *marcoBotones() const { return m_botones; }
    BotonPlano *botonMinimizar() const { return m_minimizar; }
    BotonPlano *botonMaximizar() const { return m_maximizar; }

    // Off: the owner places the title and the button frame itself (a window
    // whose layout pass places every pane). On by default.
    bool acomodoPropio() const { return m_acomodoPropio; }
    void setAcomodoPropio(bool propio);
    // Off: pressing the bar does not move the window (a maximised one).
    bool movible() const { return m_movible; }
    void setMovible(bool movible);

Q_SIGNALS:
    // The user began to drag the window by the bar.
    void arrastrada();
    // Any press on the bar or its title, before a drag starts.
    void pulsada();
    // A double click on the bar or its title.
    void dobleClic();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void acomodar();
    void acomodarBotones();

    Estilo m_estilo;
    QLabel *m_titulo;
    BotonPlano *m_cerrar;
    QWidget *m_botones = nullptr;
    BotonPlano *m_minimizar = nullptr;
    BotonPlano *m_maximizar = nullptr;
    int m_anchoCerrar = 1005;
    bool m_acomodoPropio = true;
    bool m_movible = true;
    bool m_arrastreManual = false;
    QPoint m_origenArrastre;
};

} // namespace ui
