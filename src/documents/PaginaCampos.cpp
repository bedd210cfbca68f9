/*
 * Builds a page of fields row by row and manages its controls. A build starts with iniciarPagina,
 * adds rows with agregarFila and closes with terminarPagina, which can set the height only then
 * because it comes from the lowest edge noted on the way. Controls are held in one array per kind,
 * where element 0 is a hidden template that outlasts the page and the rest are dropped on
 * unloading.
 */
#include "documents/PaginaCampos.h"

#include "core/LecturaImagen.h"
#include "data/Bd.h"
#include "documents/AspectoPagina.h"
#include "documents/CalculosPagina.h"
#include "documents/EmergentesPagina.h"
#include "documents/EventosCampos.h"
#include "documents/LectorListas.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace documents
{

using namespace arreglo;
using namespace aspecto;
using namespace controles;

PaginaCampos::PaginaCampos(AnfitrionCampos &anfitrion, QWidget *parent)
    : QWidget(parent), m_anfitrion(anfitrion), m_eventos(new EventosCampos(*this)),
      m_listas(std::make_unique<LectorListas>(anfitrion)),
      m_calculos(std::make_unique<CalculosPagina>(*this))
{
    setObjectName("DocumentoPAG");
    fondoBlanco(this);

    DocumentoPAGmco = new QFrame(this);
    DocumentoPAGmco->setObjectName("DocumentoPAGmco");
    DocumentoPAGmco->setFrameShape(QFrame::Box);
    colorTexto(DocumentoPAGmco, kBorde);
    // This border is stretched over the whole page, so it must let clicks through to the fields.
    DocumentoPAGmco->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Makes element 0 of each array. The second map leads from a widget back to its array and
    // index.
    for (Arreglo a : {TTL, MCO, ETQ, TXT, MEM, NUM, NUMup, NUMdw, OSN, FCH, FCHbtn, IMG, LST,
                      LSTbtn, BBD, BBDbtn, CAL, CALbtn, VIEW}) {
        QWidget *plantilla = crear(a);
        plantilla->setObjectName(nombreArreglo(a) + "(0)");
        m_elementos.insert(plantilla, {a, 0});
        plantilla->hide();
        m_arreglos[a].insert(0, plantilla);
    }
    // The signature block exists only if the host has a signature at this point; terminarPagina
    // checks both the block and the host again.
    FirmaDocumento firma;
    if (m_anfitrion.firma(&firma))
        crearFirma();

    m_emergentes = new EmergentesPagina(
        *this, m_eventos, [this](QWidget *control, Arreglo a) { enrutar(control, a); });
    fijarAlto(kAltoInicial);
}

PaginaCampos::~PaginaCampos() = default;

void PaginaCampos::anotarAbajo(double abajo)
{
    // Only ever grows during a build, so a short field beside a tall one cannot pull the page's
    // end up; iniciar sets it back to 0.
    m_abajo = std::max(m_abajo, abajo);
}

void PaginaCampos::anotarCaja(const RectTwips &caja)
{
    m_ultimoRect = caja;
    anotarAbajo(caja.abajo());
}

void PaginaCampos::iniciarLectura()
{
    iniciar();
    // Starts the tab order afresh, unlike iniciarPagina, which keeps the counter.
    m_ordenTab = 0;
}

// Resets the state of a build but leaves loaded controls in place; removing them is the work of
// proModulo_Documento_Descargar.
void PaginaCampos::iniciar()
{
    hide();
    fijarAlto(kAltoInicial);
    m_abajo = 0;
    m_error.clear();
    m_ultimoTab = nullptr;
}

void PaginaCampos::fijarAlto(int twips)
{
    // Kept in twips because the widget itself holds only whole pixels.
    m_alto = twips;
    resize(ui::Twips::aPixeles(kAncho), ui::Twips::aPixeles(twips));
}

bool PaginaCampos::falla(const QString &mensaje)
{
    // Returns false so that a failing step can store its message and leave in one statement.
    m_error = mensaje;
    return false;
}

void PaginaCampos::crearFirma()
{
    DocumentoPAGFirmaFRM = new QFrame(this);
    DocumentoPAGFirmaFRM->setObjectName("DocumentoPAGFirmaFRM");
    auto etiqueta = [this](const char *nombre, bool negrita) {
        auto *l = new QLabel(DocumentoPAGFirmaFRM);
        l->setObjectName(nombre);
        l->setFont(fuente(negrita ? "Open Sans Extrabold" : "Open Sans", negrita));
        colorTexto(l, kTexto);
        return l;
    };
    DocumentoPAGFirmaTTL = etiqueta("DocumentoPAGFirmaTTL", true);
    DocumentoPAGFirmaTTL->setText("FIRMA");
    DocumentoPAGFirmaIMG = etiqueta("DocumentoPAGFirmaIMG", false);
    DocumentoPAGFirmaIMG->setScaledContents(true);
    DocumentoPAGFirmaL1 = etiqueta("DocumentoPAGFirmaL1", false);
    DocumentoPAGFirmaL2 = etiqueta("DocumentoPAGFirmaL2", false);
    DocumentoPAGFirmaSEP = new QFrame(DocumentoPAGFirmaFRM);
    DocumentoPAGFirmaSEP->setObjectName("DocumentoPAGFirmaSEP");
    DocumentoPAGFirmaSEP->setFrameShape(QFrame::HLine);
    colorTexto(DocumentoPAGFirmaSEP, kBorde);

    constexpr int ancho = 4500;
    ui::Twips::colocar(DocumentoPAGFirmaTTL, 0, 0, ancho, 285);
    ui::Twips::colocar(DocumentoPAGFirmaIMG, 0, 300, 2400, 480);
    ui::Twips::colocar(DocumentoPAGFirmaSEP, 0, 795, ancho, 15);
    ui::Twips::colocar(DocumentoPAGFirmaL1, 0, 810, ancho, 195);
    ui::Twips::colocar(DocumentoPAGFirmaL2, 0, 1005, ancho, 195);
    // The top is provisional: terminarPagina moves the block below the last field. Its children
    // are placed relative to it and move along.
    ui::Twips::colocar(DocumentoPAGFirmaFRM, 567, 0, ancho, kAltoFirma);
}

void PaginaCampos::iniciarPagina()
{
    // The constant goes in twice: once as the running deadline, once as the length that messages
    // quote.
    iniciarPagina(QDeadlineTimer(data::Bd::kMsConsultaUsuario), data::Bd::kMsConsultaUsuario);
}

void PaginaCampos::iniciarPagina(const QDeadlineTimer &plazoListas, int msPlazoListas)
{
    // The tab counter goes on from where the host left it.
    iniciar();
    m_listas->iniciarPlazo(plazoListas, msPlazoListas);
    m_construyendo = true;
    subDocumentoOBJ_LoadFecha();
}

void PaginaCampos::prepararFila(int indice, int ordenTab)
{
    m_campoIndice = indice;
    m_ordenTab = ordenTab;
}

bool PaginaCampos::agregarFila(int indice, const CampoActual &campo)
{
    // The row is built with the counter one lower, and then index and counter are put back: with
    // 5, the row sees 4 and the host finds 5 again. The page counts as loaded even if the row
    // failed, so that whatever it had created can still be unloaded.
    const int tab = m_ordenTab;
    m_ordenTab = tab - 1;
    const bool ok = construirFila(indice, campo);
    prepararFila(indice, tab);
    m_paginaCargada = true;
    return ok;
}

void PaginaCampos::fijarAltoPagina(int twips)
{
    m_paginaAlto = twips;
    fijarAlto(twips);
    // The border does not follow the page's size by itself, so it is resized along with it.
    ui::Twips::colocar(DocumentoPAGmco, 0, 0, kAncho, twips);
}

void PaginaCampos::terminarPagina()
{
    FirmaDocumento firma;
    const bool conFirma = DocumentoPAGFirmaFRM && m_anfitrion.firma(&firma);
    // With the lowest edge at 3000 the page is 3600 high without a signature. With one, the block
    // starts at 3180 and the page grows by its height, leaving 420 twips free beneath it.
    const int alto = qRound(m_abajo + 600 + (conFirma ? kAltoFirma : 0));
    fijarAltoPagina(alto);
    if (conFirma) {
        const QRect r = DocumentoPAGFirmaFRM->geometry();
        ui::Twips::mover(DocumentoPAGFirmaFRM, ui::Twips::dePixeles(r.x()), qRound(m_abajo + 180));
        // Records the block's place in twips, with the top as computed and not as rounded to
        // pixels.
        DocumentoPAGFirmaFRM->setProperty("Twips",
                                          QRectF(ui::Twips::dePixeles(r.x()), m_abajo + 180,
                                                 ui::Twips::dePixeles(r.width()), kAltoFirma));
        // As the printed entry reads it: a file of the shared folder, no link
        // followed; one that cannot be read leaves the place empty.
        const QImage leida =
            firma.imagen.isEmpty()
                ? QImage()
                : core::leerImagen(firma.imagen, data::Lectura::Enlace::Compartida).imagen;
        DocumentoPAGFirmaIMG->setPixmap(QPixmap::fromImage(leida));
        DocumentoPAGFirmaL1->setText(firma.linea1);
        DocumentoPAGFirmaL2->setText(firma.linea2);
        DocumentoPAGFirmaFRM->show();
    }
    // Clears the row state so that the next build does not go on from this page's last box or tab
    // number.
    m_campoIndice = 0;
    m_ultimoRect = RectTwips();
    m_ordenTab = 0;
    m_paginaCargada = true;
    m_construyendo = false;
    // On an entry page the calendar's frame shows the hand.
    if (!modoDiseno(m_anfitrion))
        m_emergentes->manoEnCalendario();
}

void PaginaCampos::proModulo_Documento_Limpiar()
{
    // Holds the event handling silent while the fields are emptied, and restores it once all are
    // done.
    m_eventos->fijarSilencio(true);
    for (const CampoPagina &c : campos())
        c.adaptador().limpiar(c);
    m_eventos->fijarSilencio(false);
}

void PaginaCampos::proModulo_Documento_Descargar()
{
    if (!m_paginaCargada)
        return;
    for (auto a = m_arreglos.begin(); a != m_arreglos.end(); ++a) {
        for (auto it = a->begin(); it != a->end();) {
            // Templates are hidden and kept, since they belong to the page widget and not to one
            // load of it.
            if (it.key() == 0) {
                if (it.value())
                    it.value()->hide();
                ++it;
                continue;
            }
            soltar(it.value());
            // Erasing invalidates the iterator, so the loop goes on from the one returned and
            // advances by hand only for the template.
            it = a->erase(it);
        }
    }
    // It may point to a control released just above.
    m_ultimoTab = nullptr;
}

} // namespace documents
