#pragma once

#include "ui/ConexionAcotada.h"

#include <QFrame>
#include <QString>

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace structures
{

class PaginaDiseno;

// What the templates panel asks of the structure window that hosts it.
class AnfitrionPlantillas
{
public:
    virtual ~AnfitrionPlantillas() = default;
    // 0 nothing open, 1 creating, 2 modifying.
    virtual int ZUVLCvFormDatosProceso() const = 0;
    // The unsaved-changes prompt of the structure before a template is shown
    // over it: true when the caller may go on. The structure's header and
    // fields stay on the page, so "No" leaves its changes marked unsaved.
    virtual bool proFormDatos_Seguir() = 0;
    // The internal name in the header (`ItemText(2)`).
    virtual QString documentoInterno() const = 0;
    // The title in the header (`ItemText(1)`).
    virtual QString documentoTitulo() const = 0;
    virtual PaginaDiseno &paginaDiseno() = 0;
    // Tells the user when `permiso` is missing; returns it.
    virtual bool permitido(bool permiso) = 0;
};

// The side panel "Plantillas" (`PanelPlantillasFRM`): the open structure's
// templates listed, shown on the design page, saved from it and deleted, with
// the template mode the design page reads.
class PanelPlantillas : public QFrame
{
    Q_OBJECT

public:
    PanelPlantillas(AnfitrionPlantillas &anfitrion, QWidget *padre = nullptr);

    void proPanelPlantillas_Nueva();
    void proPanelPlantillas_Seleccionar(const QString &inPlantilla);
    void proPanelPlantillas_LoadLST(const QString &inDocumento);
    bool proPanelPlantillas_Guardar(const QString &inArchivo);
    // The template on the page, in place of what it held; false, said and
    // nothing changed, when it cannot be read.
    bool proPanelPlantillas_Mostrar(const QString &inPlantilla);

    // 0 none, 1 a new template being prepared, 2 the named template shown.
    int ZUVADMvPlantillaModo() const { return m_modo; }
    const QString &ZUVADMvPlantillaNombre() const { return m_nombre; }
    bool ZUVADMvPlantillaCambios() const { return m_cambios; }
    void fijarPlantillaCambios(bool cambios) { m_cambios = cambios; }
    bool ZUVADMvPlantillasCargadas() const { return m_cargadas; }
    // The fields of the named template shown whose values the page could not
    // show (too long for any box); empty when it shows them all. A save over
    // that template's file is refused while there are any. The structure's
    // own save, which puts the page back, hands them on.
    QStringList valoresNoPuestos() const;
    void fijarValoresNoPuestos(const QStringList &campos);

    // The window's clearing: empty list, mode 0, the three buttons disabled.
    void limpiar();
    // "Guardar" for a stored structure opened by a user who may create documents.
    void habilitarGuardar(bool habilitado);

    // The buttons' handlers, as their clicks run them.
    void mostrar();
    void guardar();
    void eliminar();

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void elegirFila(int fila);
    void soltarLista();
    // "Oppps!!" when the page holds unsaved template changes; true to go on.
    bool perderCambios();
    // The page's template no longer has a file to be saved over: "Guardar"
    // asks for a new name, the page and its changes kept.
    // Why a name typed or kept is no template's, said.
    void avisarNombreNoValido(const QString &carpeta, const QString &nombre);
    void soltarNombre();
    // The message of a templates folder out of reach.
    void avisarSinCarpeta();
    void agregarFila(const QString &nombre);

    AnfitrionPlantillas &m_anfitrion;
    ui::BotonPlano *m_mostrar;
    ui::BotonPlano *m_eliminar;
    ui::Rejilla *m_lista;
    ui::BotonPlano *m_guardar;
    int m_modo = 0;
    QString m_nombre;
    bool m_cambios = false;
    QStringList m_noPuestos; // of the template m_noPuestosDe
    QString m_noPuestosDe;
    bool m_cargadas = false;
    ui::ConexionAcotada m_foco; // the list's focus watch (qApp)
};

} // namespace structures
