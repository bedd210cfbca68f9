#pragma once

#include "ui/BarraTitulo.h"

#include <QDialog>

class QFrame;
class QKeyEvent;

namespace ui
{
class BotonPlano;
}

namespace core
{

// What every secondary window shares: borderless, the drawn title bar with
// its close button, the 1-pixel frame `FormBorder` behind every control, and
// the keys it sees before its controls do: F1 dims it and shows help (code 1),
// Esc or Ctrl+Q act on the close button while it is enabled, and, where a
// window asks for it, the apostrophe is discarded.
class VentanaSecundaria : public QDialog
{
    Q_OBJECT

public:
    explicit VentanaSecundaria(QWidget *parent = nullptr,
                               ui::BarraTitulo::Estilo estilo = ui::BarraTitulo::Estilo::Familia);
    ~VentanaSecundaria() override;

    ui::BarraTitulo *barraTitulo() const { return m_barra; }
    ui::BotonPlano *botonCerrar() const;
    QFrame *borde() const { return m_borde; }

    void setTitulo(const QString &titulo);
    // Fixed size in twips; the title bar spans the width, the frame the window.
    void setTamanoTwips(int ancho, int alto);

    // F1 shows help over this window, dimmed (on by default; the help window turns it off).
    void setAyudaConF1(bool activa) { m_ayudaF1 = activa; }
    void setDescartarApostrofo(bool descartar) { m_descartarApostrofo = descartar; }
    // Keeps the main window's grey frame under this window while it is active.
    void setMantenerMarco(bool mantener) { m_mantenerMarco = mantener; }

    // What Esc and Ctrl+Q do: a click on the close button while it is enabled.
    bool cerrarSiHabilitado();
    // F1: this window at alpha 100 while help is open, back to 255 afterwards.
    void mostrarAyuda();

protected:
    // Keys seen before the controls get them; true when the window used the key.
    virtual bool teclaPrevia(QKeyEvent *evento);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void acomodar();

    // The flags come first: creating the title bar and the border already sends this window
    // events that read them.
    bool m_ayudaF1 = true;
    bool m_descartarApostrofo = false;
    bool m_mantenerMarco = false;
    ui::BarraTitulo *m_barra;
    QFrame *m_borde;
};

} // namespace core
