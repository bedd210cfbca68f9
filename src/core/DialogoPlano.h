#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QMessageBox>

class QLabel;
class QPushButton;
class QFrame;

namespace core
{

// Twips to pixels at 96 dpi (15 twips per pixel).
int twips(double t);
// VB colour numbers are R + 256*G + 65536*B.
QColor colorVB(quint32 numero);
// "Open Sans" in one of its styles ("Light", "Semibold", "Extrabold" or "").
QFont fuenteOpenSans(const QString &estilo, double puntos, bool negrita = false);
// A child label placed at (left, top) twips, sized to its text.
QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, int izquierda,
                 int arriba, const QFont &fuente, const QColor &color);

// A secondary window of the program family: borderless, a drawn title bar
// 600 twips high with the title text and a close button ("Ctrl + Q"), a 1-pixel
// frame. The window sees every key first: Esc or Ctrl+Q act on the close button
// while it is enabled; F1 (when asked for) dims the window and shows the help
// window over it. Dragging the title bar moves the window.
class DialogoPlano : public QDialog
{
    Q_OBJECT

public:
    DialogoPlano(const QString &nombre, const QString &titulo, int anchoTwips, int altoTwips,
                 QWidget *padre, bool ayudaConF1);

    QPushButton *botonCerrar() const { return m_cerrar; }
    QLabel *textoTitulo() const { return m_titulo; }

    // Shows a message with the program's title and an "Aceptar" button. Tests
    // replace it so that nothing waits for a click.
    virtual void mostrarMensaje(QMessageBox::Icon icono, const QString &texto);

protected:
    // Call once the controls exist: every child then passes its keys here first.
    void vigilarTeclas();
    // Keys seen before the focused control; true when the key was used.
    virtual bool teclaPrevia(QKeyEvent *evento);
    // F1: dims the window, shows help modally, brings the window back.
    virtual void mostrarAyuda();
    // When true, the apostrophe typed in any control is discarded.
    void descartarApostrofo(bool descartar) { m_sinApostrofo = descartar; }

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    QFrame *m_barra = nullptr;
    QLabel *m_titulo = nullptr;
    QPushButton *m_cerrar = nullptr;
    QFrame *m_borde = nullptr;
    bool m_ayudaConF1 = true;
    bool m_sinApostrofo = false;
};

} // namespace core
