#pragma once

#include "patients/MarcoPaginaPAC.h"
#include "ui/Colores.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVector>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;

namespace ui
{
class BotonPlano;
class Rejilla;
} // namespace ui

namespace patients
{

// The page of the patients module: the toolbar, the items with their titles
// and borders in their fixed order under the section titles, the photo,
// the age label, the attachments tab and the pick-list frame. It is built in
// its own page frame (MarcoPaginaPAC: the page that scrolls, its bar and the
// header) with its toolbar beside; a main window places the frame, the header
// and the toolbar in its patients module. It holds controls only; the module
// (`ModuloPAC`) gives them their behaviour.
class FormularioPAC : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kTextos = 16;
    static constexpr int kListas = 20;
    // The page's designed size, twips.
    static constexpr int kAnchoPagina = 11355;
    static constexpr int kAltoPagina = 28200;

    FormularioPAC();
    ~FormularioPAC() override;

    // The toolbar, for the main window's toolbar frame.
    QWidget *barra() const { return m_barra; }
    // The page frame the form lives in (ModuloPAC_FRM), for the main window.
    MarcoPaginaPAC *marco() const { return static_cast<MarcoPaginaPAC *>(m_marco.data()); }

    // The page that scrolls (ModuloPAC_Form) and its bar (ModuloPAC_FRMscroll).
    QWidget *pagina() const { return m_pagina; }
    QScrollBar *desplazamiento() const { return m_desplazamiento; }
    QLineEdit *encabezado() const { return m_encabezado; } // ModuloPAC_PacienteNombre

    // Toolbar.
    ui::BotonPlano *boton(int i) const { return m_brr[i - 1]; } // ModuloPAC_BRRBTN(1..3)
    ui::BotonPlano *guardar() const { return m_guardar; }       // ModuloPAC_BRRBTN_G
    ui::BotonPlano *cancelar() const { return m_cancelar; }     // ModuloPAC_BRRBTN_C

    // Items: text items 1 to 16 (1 to 14 single-line, 15 and 16 several lines)
    // and list items 1 to 20, with their titles and borders (index 0 of the
    // titles and borders is the photo's).
    QWidget *itemTexto(int n) const { return m_textos.value(n); }
    QLineEdit *itemLinea(int n) const; // null for 15 and 16
    QLineEdit *itemLista(int n) const { return m_listas.value(n); }
    ui::BotonPlano *botonLista(int n) const { return m_botonesLista.value(n); }
    QLabel *tituloTexto(int n) const { return m_titulosTexto.value(n); }
    QLabel *tituloLista(int n) const { return m_titulosLista.value(n); }
    QFrame *bordeTexto(int n) const { return m_bordesTexto.value(n); }
    QFrame *bordeLista(int n) const { return m_bordesLista.value(n); }
    QLabel *seccion(int n) const { return m_secciones.value(n - 1); } // ModuloPAC_FormTTL(1..4)

    QString texto(int n) const;
    void ponerTexto(int n, const QString &texto);
    QString textoLista(int n) const;
    void ponerTextoLista(int n, const QString &texto);

    // Photo.
    QLabel *foto() const { return m_foto; }                   // ModuloPAC_Form_ItemImage
    QFrame *fotoFondo() const { return m_fotoFondo; }         // ModuloPAC_Form_ItemImageFondo
    ui::BotonPlano *fotoAgregar() const { return m_fotoAdd; } // ModuloPAC_Form_ItemImageBotonAdd
    ui::BotonPlano *fotoQuitar() const { return m_fotoDel; }  // ModuloPAC_Form_ItemImageBotonDel
    QLabel *edad() const { return m_edad; }                   // ModuloPAC_Form_ItemEdad

    // Attachments tab and pick list.
    QWidget *pestana() const { return m_pestana; }            // ModuloPAC_TabContenido
    ui::Rejilla *adjuntos() const { return m_adjuntos; }      // ModuloPAC_Form_DocsAd_ListadoLST
    QFrame *marcoAdjuntos() const { return m_marcoAdjuntos; } // ..._DocsAd_ListadoFRM
    ui::BotonPlano *botonAdjuntos(int i) const { return m_btnAdjuntos.value(i - 1); } // (1..5)
    QFrame *plantillas() const { return m_plantillas; } // ModuloPAC_Form_DocsAd_Plantillas
    ui::Rejilla *plantillasLista() const { return m_plantillasLista; } // ..._PlantillasLST
    // Places the templates browser over the page, its bottom edge on the top
    // of "Insertar plantilla".
    void colocarPlantillas();
    static constexpr int kAltoPlantillas = 3000;                   // twips
    QLabel *avisoAdjuntos() const { return m_avisoAdjuntos; }      // ModuloPAC_Form_DocsAd_InfoLBL
    QFrame *renombrar() const { return m_renombrar; }              // ..._DocsAd_BTNRenameFRM
    QLineEdit *renombrarTexto() const { return m_renombrarTexto; } // ..._DocsAd_BTNRenameTXT
    ui::BotonPlano *renombrarAplicar() const { return m_renombrarAplicar; } // ..._BTNRenameBTNfrm
    QFrame *listas() const { return m_listasMarco; }                        // ModuloPAC_Form_Listas
    QListWidget *listasLista() const { return m_listasLista; } // ModuloPAC_Form_ListasLST

    // A frame whose clicks count as clicks on an empty part of the module:
    // the page frame, and the window's module frame that holds it.
    void vigilarClics(QWidget *parte);

    // A label's or frame's text colour as a VB number, and setting it.
    static ui::ColorVB color(const QWidget *w);
    static void ponerColor(QWidget *w, ui::ColorVB color);
    // A control's Tag.
    static QString tag(const QObject *o);
    static void ponerTag(QObject *o, const QString &tag);

Q_SIGNALS:
    void textoCambiado(int n);
    void listaCambiada(int n);
    // A click on an empty part of the page or of the attachments tab.
    void clicVacio();
    // The form is being deleted: whoever watches its controls lets go now, before they die.
    void desmontando();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construirBarra();
    void construirPagina(QWidget *contenido);
    QWidget *nuevoItemTexto(int n, const QString &titulo, int limite, bool requerido);
    QWidget *nuevoItemLista(int n, const QString &titulo, bool requerido);
    QWidget *nuevaSeccion(int n, const QString &titulo);
    QWidget *nuevaFoto();
    QWidget *nuevosAdjuntos();
    void nuevoNavegadorPlantillas(QWidget *pagina);
    QFrame *nuevoMarcoEmergente(QWidget *pagina, const char *nombre);

    QPointer<QWidget> m_barra;
    // Kept as a plain widget: the form is deleted while the frame is (the frame holds it), and a
    // frame in its destructor is no longer a MarcoPaginaPAC.
    QPointer<QWidget> m_marco;
    QList<QObject *> m_partesVacias;
    QWidget *m_pagina = nullptr;
    QScrollBar *m_desplazamiento = nullptr;
    QLineEdit *m_encabezado = nullptr;
    ui::BotonPlano *m_brr[3] = {};
    ui::BotonPlano *m_guardar = nullptr;
    ui::BotonPlano *m_cancelar = nullptr;
    QVector<QWidget *> m_textos = QVector<QWidget *>(kTextos + 1);
    QVector<QLineEdit *> m_listas = QVector<QLineEdit *>(kListas + 1);
    QVector<ui::BotonPlano *> m_botonesLista = QVector<ui::BotonPlano *>(kListas + 1);
    QVector<QLabel *> m_titulosTexto = QVector<QLabel *>(kTextos + 1);
    QVector<QLabel *> m_titulosLista = QVector<QLabel *>(kListas + 1);
    QVector<QFrame *> m_bordesTexto = QVector<QFrame *>(kTextos + 1);
    QVector<QFrame *> m_bordesLista = QVector<QFrame *>(kListas + 1);
    QVector<QLabel *> m_secciones;
    QLabel *m_foto = nullptr;
    QFrame *m_fotoFondo = nullptr;
    ui::BotonPlano *m_fotoAdd = nullptr;
    ui::BotonPlano *m_fotoDel = nullptr;
    QLabel *m_edad = nullptr;
    QWidget *m_pestana = nullptr;
    ui::Rejilla *m_adjuntos = nullptr;
    QFrame *m_marcoAdjuntos = nullptr;
    QVector<ui::BotonPlano *> m_btnAdjuntos;
    QFrame *m_plantillas = nullptr;
    ui::Rejilla *m_plantillasLista = nullptr;
    QLabel *m_avisoAdjuntos = nullptr;
    QFrame *m_renombrar = nullptr;
    QLineEdit *m_renombrarTexto = nullptr;
    ui::BotonPlano *m_renombrarAplicar = nullptr;
    QFrame *m_listasMarco = nullptr;
    QListWidget *m_listasLista = nullptr;
};

} // namespace patients
