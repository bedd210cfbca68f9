#pragma once

#include "documents/AnfitrionCampos.h"
#include "documents/CampoActual.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QFrame;
class QLabel;

namespace documents
{

// The page `DocumentoPAG` of a document: its field controls kept in control
// arrays by (array name, index), each element named "<array>(<index>)". Element
// 0 of every array is a hidden template; index i names one field across all
// arrays, and element 0 of the title, frame and value arrays is the date
// stamp. The kind loaders read only the current field row, the index and the
// tab counter, so the editor's page build and the design page's builder call
// them alike; what differs by host is asked of the AnfitrionCampos.
//
// A control's VB-style state lives in dynamic properties: "Tag" (values are
// held as values: a number as double, a date as QDate, "SI" or "" for
// yes/no), "Picture" and "PictureOver" (picture keys), "TabIndex", and
// "Twips" (its rectangle in twips as placed, QRectF).
class PaginaCampos : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAncho = 11355;        // twips, as designed
    static constexpr int kAltoInicial = 120;    // twips, while a build runs
    static constexpr int kAltoFirma = 1200;     // twips, the signature block
    static constexpr int kAltoCajaNumero = 375; // twips, the number box template

    explicit PaginaCampos(AnfitrionCampos &anfitrion, QWidget *parent = nullptr);

    AnfitrionCampos &anfitrion() const { return m_anfitrion; }

    // Members the loaders share (the host's builder fills the first three).
    CampoActual ZUVDOCvCampoActual;
    int ZUVDOCvCampoIndice = 0;
    int ZUVDOCvOrdenTab = 0;
    RectTwips ZUVDOCvUltimoRect;
    bool ZUVDOCvPaginaCargada = false;
    int ZUVDOCvPaginaAlto = 0;

    // The element, or nullptr when it is not loaded.
    QWidget *control(const QString &arreglo, int indice) const;
    template <class T> T *control(const QString &arreglo, int indice) const
    {
        return qobject_cast<T *>(control(arreglo, indice));
    }
    // Loaded indexes of an array, ascending (0 the template).
    QList<int> indices(const QString &arreglo) const;
    QStringList arreglos() const { return m_arreglos.keys(); }

    static QVariant tag(const QWidget *control);
    static void fijarTag(QWidget *control, const QVariant &valor);
    // The rectangle a control was last placed at, in twips.
    static RectTwips rectTwips(const QWidget *control);

    // A page build: iniciarPagina(), then construirFila() for each row (false
    // with ultimoError() when the row could not be built: the build stops
    // there), then terminarPagina().
    void iniciarPagina();
    bool construirFila(int indice, const CampoActual &campo);
    void terminarPagina();
    QString ultimoError() const { return m_error; }
    // Height of the page in twips.
    int altoTwips() const { return m_alto; }

    // The loaders of the current row.
    void subDocumentoOBJ_LoadFecha();
    bool subDocumentoOBJ_LoadTTL();
    bool subDocumentoOBJ_LoadMCO();
    bool subDocumentoOBJ_LoadSEP();
    bool subDocumentoOBJ_LoadTXT();
    bool subDocumentoOBJ_LoadMEM();
    bool subDocumentoOBJ_LoadNUM(bool escalonado);
    bool subDocumentoOBJ_LoadOSN();
    bool subDocumentoOBJ_LoadFCH();
    bool subDocumentoOBJ_LoadIMG();

    // Every field back to its empty value.
    void proModulo_Documento_Limpiar();
    // Every loaded element goes; the templates stay, hidden.
    void proModulo_Documento_Descargar();

    // Page containers.
    QFrame *DocumentoPAGmco = nullptr;
    QFrame *DocumentoPAGFirmaFRM = nullptr; // nullptr on a host without signature
    QLabel *DocumentoPAGFirmaTTL = nullptr;
    QLabel *DocumentoPAGFirmaIMG = nullptr;
    QLabel *DocumentoPAGFirmaL1 = nullptr;
    QLabel *DocumentoPAGFirmaL2 = nullptr;
    QFrame *DocumentoPAGFirmaSEP = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *crear(const QString &arreglo);
    QWidget *cargar(const QString &arreglo);
    // Title and frame of the current row, then element `arreglo` of its input.
    template <class T> T *tituloMarcoY(const QString &arreglo);
    void colocar(QWidget *control, const RectTwips &rect);
    void colocarUltimo(QWidget *control, const RectTwips &rect);
    void ordenTab(QWidget *control);
    void conectarCambio(QWidget *control, const QString &arreglo, int indice);
    void fijarAlto(int twips);
    void crearFirma();
    bool falla(const QString &mensaje);

    AnfitrionCampos &m_anfitrion;
    QMap<QString, QMap<int, QPointer<QWidget>>> m_arreglos;
    QPointer<QWidget> m_ultimoTab;
    double m_abajo = 0; // lowest bottom placed by this build, twips
    int m_alto = 0;
    bool m_silencio = false; // a reset changes values, the user does not
    QString m_error;
};

} // namespace documents
