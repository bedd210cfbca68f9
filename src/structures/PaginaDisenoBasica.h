#pragma once

#include "structures/Campo.h"
#include "structures/PaginaDiseno.h"

#include <QHash>
#include <QPointer>

class QLabel;
class QFrame;

namespace structures
{

// The design page until the designer's own replaces it: the active rows at
// their row numbers with plain widgets, the date stamp at index 0, each field
// at its geometry (title L, T, W, H + 315; frame L, T + 315, W, H), the
// defaults of the grid shown, and a click on a title selects the field. No
// drag and drop, pop-ups, steppers, searches or calculations.
class PaginaDisenoBasica : public PaginaDiseno
{
    Q_OBJECT

public:
    static constexpr int kAncho = 11355; // twips

    PaginaDisenoBasica(AnfitrionDiseno &anfitrion, QWidget *parent = nullptr);

    void proModulo_Documento_LoadLST(int desplazamiento = 0) override;
    void proModulo_Documento_Descargar() override;
    void proModulo_Documento_Limpiar() override;
    void ponerValor(int indice, const QString &texto, const QVariant &tag) override;
    void subDocumentoOBJ_LoadFecha() override;
    void proDocumentoSEL_Seleccionar(int indice, bool desdeLista) override;
    void proDocumentoSEL_Quitar(bool desdeLista) override;
    void proDocumentoSEL_Mover(const QString &accion, float centimetros) override;
    void marcarListaInactivo(int fila) override;
    void descargarCampo(int indice) override;
    void fijarTitulo(int indice, const QString &texto, const QString &tag) override;
    void fijarColorTitulo(int indice, qint64 colorVB) override;
    void fijarFormato(int indice, const QString &formato) override;
    void fijarValor(int indice, const QString &texto, const QString &tag) override;
    void fijarControlConfigurado(int indice, ControlConfigurado control, const QString &tag,
                                 const QString &ayuda) override;

    const SeleccionDiseno &seleccion() const override { return m_seleccion; }
    QList<int> indices() const override;
    bool tieneCampo(int indice) const override;
    ControlCampo campo(int indice) const override;
    int altoTwips() const override { return m_alto; }
    void fijarAltoTwips(int alto) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Controles {
        QPointer<QLabel> titulo;
        QPointer<QFrame> marco;
        QPointer<QWidget> valor;
        QList<QPointer<QWidget>> botones; // the box's buttons, in unloading order
        QString objeto;
        QRect rectTitulo; // twips
        QRect rectMarco;
    };

    void construir(int indice, const CampoRegistro &r);
    QWidget *crearValor(int indice, const CampoRegistro &r, const QRect &marco);
    void crearBotones(int indice, Controles &c);
    void colocar(Controles &c);
    QWidget *controlConfigurado(int indice, ControlConfigurado control) const;

    AnfitrionDiseno &m_anfitrion;
    QHash<int, Controles> m_campos; // by control index; 0 the date stamp
    QLabel *m_fechaValor = nullptr;
    QFrame *m_marcoSeleccion = nullptr;
    SeleccionDiseno m_seleccion;
    int m_alto = 0;
};

} // namespace structures
