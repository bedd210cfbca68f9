#pragma once

#include "documents/GuardarEntrada.h"

#include <QDeadlineTimer>
#include <QString>
#include <QTime>
#include <QVector>

class QImage;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class QWidget;

namespace data
{
struct ErrorBd;
}

namespace ui
{
class Rejilla;
}

namespace documents
{

class AnfitrionCampos;
class AnfitrionEditor;
class HojaPrescripcion;
class PaginaCampos;
class PanelImagenes;
class PanelPrescripciones;
struct EstadoEditor;

// The controls of the record-entry window that hold an entry's content.
struct ControlesEntrada {
    QWidget *DocumentoFRM = nullptr;
    QLabel *ImagenPAG = nullptr;
    QScrollBar *DocumentoPAGscroll = nullptr;
    QScrollBar *FormScroll = nullptr;
    ui::Rejilla *PanelDocumentosLST = nullptr;
    QLabel *PanelDocumentosCANT = nullptr;
    PanelPrescripciones *panelPrescripciones = nullptr;
    PanelImagenes *panelImagenes = nullptr;
    HojaPrescripcion *Formulario[2] = {};
    QLabel *PanelResumen_LBL[4] = {};
    QLineEdit *ItemListTXT1 = nullptr;
    QTimer *PanelResumenTiempo = nullptr;
};

// The content of one entry in the record-entry window: its document pages,
// prescriptions and images, how a stored entry is shown again, the check and
// the store. The fields reach the window through AnfitrionCampos, the rest of
// what only the window answers through AnfitrionEditor.
class ContenidoEntrada
{
public:
    ContenidoEntrada(AnfitrionCampos &campos, AnfitrionEditor &editor, EstadoEditor &estado,
                     const ControlesEntrada &controles);
    ~ContenidoEntrada();
    ContenidoEntrada(const ContenidoEntrada &) = delete;
    ContenidoEntrada &operator=(const ContenidoEntrada &) = delete;

    // The statement of the page build (values bound).
    static QString sqlCamposActivos();

    void proModulo_Documento_Agregar(const QString &estructura, const QString &titulo,
                                     bool seleccionar, int noDocumento);
    PaginaCampos *proModulo_Documento_Load(const QString &estructura, const QString &titulo);
    // From now on the pages built share one limit of `ms` for their list
    // queries (0: each page has its own again).
    void compartirPlazoListas(int ms);
    void proModulo_Documento_Quitar(int fila);
    PaginaCampos *proGeneral_Documento_Mostrar(const QString &estructura, int noDocumento);
    void proFormDatos_Mostrar(const QString &paciente, const QString &noHistoria,
                              const QString &estructura, const QString &titulo, int noDocumento);
    void proFormDatos_MostrarGuardado();
    void proModulo_Documento_AplicarPlantilla(const QString &nombre, bool preguntar);

    void proModulo_Imagen_Agregar(const QString &ruta, const QString &nombre, bool seleccionar);
    void proModulo_Imagen_Mostrar(const QImage &imagen);
    bool proModulo_Imagen_GuardarArchivo(const QString &temporal, const QString &final, int n);

    void proModulo_Prescripcion_Agregar(const QString &nombre, const QString &texto, bool insertar,
                                        int fila, bool seleccionar);
    void proModulo_Prescripcion_Load(const QString &usuario);

    bool proFormDatos_Verificar();
    bool proFormDatos_Guardar();
    EntradaClinica entradaActual() const;
    // The prescriptions list: name and text of each row, in order.
    QVector<QPair<QString, QString>> prescripciones() const;

    // The page scroll bar moved: the item shown follows it.
    void DocumentoPAGscroll_Change();

    PaginaCampos *pagina(int fila) const;
    int documentos() const { return m_paginas.size(); }

private:
    QWidget *ventana() const;
    void fallaGuardar(const data::ErrorBd &error);

    AnfitrionCampos &m_campos;
    AnfitrionEditor &m_editor;
    EstadoEditor &m_estado;
    ControlesEntrada m_c;
    QVector<PaginaCampos *> m_paginas; // by documents-list row
    QTime m_horaDocumento;             // `Hora` of the stored entry shown
    QDeadlineTimer m_plazoListas;      // shared by the pages while m_msPlazoListas > 0
    int m_msPlazoListas = 0;
};

} // namespace documents
