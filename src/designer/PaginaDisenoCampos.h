#pragma once

#include "documents/AnfitrionCampos.h"
#include "documents/CampoActual.h"
#include "structures/ArrastreCampo.h"
#include "structures/PaginaDiseno.h"

class QFrame;

namespace ui
{
class BotonPlano;
}

namespace documents
{
class PaginaCampos;
struct ValorCampo;
} // namespace documents

namespace designer
{

// The design page of the structure window: the fields grid laid out as the
// shared field controls in design mode (the component's `DocumentoPAG`), the
// selection rectangle behind the selected field, and the geometry engine that
// moves and resizes a field's controls and writes its grid cells. The window
// reaches it through structures::PaginaDiseno; it answers the controls as
// their host window.
class PaginaDisenoCampos : public structures::PaginaDiseno, private documents::AnfitrionCampos
{
    Q_OBJECT

public:
    PaginaDisenoCampos(structures::AnfitrionDiseno &anfitrion, QWidget *parent = nullptr);

    // The field controls' page.
    documents::PaginaCampos &DocumentoPAG() const { return *m_pagina; }
    QFrame *DocumentoSEL_MCO() const { return m_seleccionMarco; }
    // The selection rectangle in twips, as last placed.
    const documents::RectTwips &rectSeleccion() const { return m_rectSeleccion; }
    // The selection bar and its buttons: 1 "Configuración", 2 "Eliminar".
    QFrame *DocumentoSEL_BRR() const { return m_barra; }
    ui::BotonPlano *DocumentoSEL_BTN(int indice) const { return m_barraBoton[indice == 2]; }

    // A kind button dropped at `punto` (page twips): a new grid row and its
    // controls. False, with nothing changed, outside create mode or at the
    // field limit (which is shown).
    bool DocumentoPAG_DragDrop(const structures::ArrastreCampo &arrastre, const QPoint &punto);
    // The click cycle of a field: select, keyboard-move mode, deselect.
    void proDocumentoSEL_Alternar(int indice);
    void DocumentoSEL_BTN_Click(int indice);
    // A click on the empty page.
    void DocumentoPAG_Click();

    void proModulo_Documento_LoadLST(int desplazamiento = 0) override;
    void proModulo_Documento_Descargar() override;
    void proModulo_Documento_Limpiar() override;
    void ponerValor(int indice, const QString &texto, const QVariant &tag,
                    const QString &linea = QString()) override;
    QStringList aplicarPlantilla(const QStringList &lineas, const QString &nombre) override;
    QStringList valoresSinNumero() const override;
    void subDocumentoOBJ_LoadFecha() override;
    void proDocumentoSEL_Seleccionar(int indice, bool desdeLista) override;
    void proDocumentoSEL_Quitar(bool desdeLista) override;
    bool enfocarSeleccion() override;
    void proDocumentoSEL_Mover(const QString &accion, float centimetros) override;
    void marcarListaInactivo(int fila) override;
    void descargarCampo(int indice) override;
    void fijarTitulo(int indice, const QString &texto, const QString &tag) override;
    void fijarColorTitulo(int indice, qint64 colorVB) override;
    void fijarFormato(int indice, const QString &formato) override;
    void fijarValor(int indice, const QString &texto, const QString &tag) override;
    void fijarTamano(int indice, const QString &tamano, const QString &configuracion) override;
    void fijarControlConfigurado(int indice, structures::ControlConfigurado control,
                                 const QString &tag, const QString &ayuda) override;
    void teclaFlecha(int tecla, Qt::KeyboardModifiers modificadores) override;
    bool DocumentoFRM_Click() override;
    bool emergenteAbierta() const override;

    const structures::SeleccionDiseno &seleccion() const override { return m_seleccion; }
    QList<int> indices() const override;
    bool tieneCampo(int indice) const override;
    structures::ControlCampo campo(int indice) const override;
    int altoTwips() const override { return m_alto; }
    void fijarAltoTwips(int alto) override;

protected:
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    // The input typed in outside the page is left before a press on the page
    // chooses or lets go a field; false when it was refused.
    bool dejarEntrada();

    // documents::AnfitrionCampos
    QString nombreVentana() const override;
    QWidget *ventanaAnfitriona() override;
    QDate fechaSesion() const override;
    QString carpetaPlantillas() const override;
    QString usuarioNombre() const override;
    bool registraCambios() const override;
    void campoCambiado(documents::Arreglo arreglo, int indice) override;
    void registrarFoco(const documents::FocoControl &) override {}
    void seleccionarCampo(int indice) override;
    int campoSeleccionado() const override;
    void cerrarMenuEmergente() override;
    bool firma(documents::FirmaDocumento *) const override { return false; }

    // The kind code in the title's tag of the field at `indice`.
    QString tipo(int indice) const;
    // The control that holds the field's value, by its kind.
    QWidget *controlValor(int indice) const;
    QWidget *controlConfigurado(int indice, structures::ControlConfigurado control) const;
    // A value put into a field: as typed (the page's change handling runs) or not.
    void poner(int indice, const documents::ValorCampo &valor, bool comoTecleo);
    void registrarFalloFila(int fila, const QString &descripcion, const QString &detalle);
    void seguirPagina();
    void colocarSeleccion();
    void construirBarra();
    // The dotted border of keyboard-move mode, or none.
    void bordeSeleccion(bool punteado);
    // "cpo<indice>", or the next "cpo<n>" no row has (letter case ignored).
    QString nombreNuevo(int indice) const;

    structures::AnfitrionDiseno &m_anfitrion;
    documents::PaginaCampos *m_pagina = nullptr;
    QFrame *m_seleccionMarco = nullptr;
    QFrame *m_barra = nullptr;
    ui::BotonPlano *m_barraBoton[2] = {};
    documents::RectTwips m_rectSeleccion;
    structures::SeleccionDiseno m_seleccion;
    int m_alto = 0;
};

} // namespace designer
