/*
 * Drives the document design page from outside and compares what it builds, places, reads back and
 * logs with fixed expectations. Typically a test fills an AnfitrionPrueba with field rows,
 * installs the page on it through Pagina, builds the controls with proModulo_Documento_LoadLST and
 * then acts by engine calls, drops or simulated clicks. Rows hold centimetres while controls are
 * measured in twips. The clinic with its databases, log and test platform is made once and shared,
 * and init resets the session, log and clock before each test. Some tests open the whole structure
 * window instead.
 */
#include "app/Programa.h"
#include "core/Lanzador.h"
#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "designer/PaginaDisenoCampos.h"
#include "documents/ListasCampos.h"
#include "documents/PaginaCampos.h"
#include "documents/ReglasCampos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ArrastreCampo.h"
#include "structures/ModeloCampos.h"
#include "structures/PaginaPrueba.h"
#include "structures/PanelCampos.h"
#include "structures/PanelesPrueba.h"
#include "structures/PlantillaDocumento.h"
#include "structures/TiposCampo.h"
#include "ui/BotonPlano.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include "fixtures/Disposicion.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace structures;
using designer::PaginaDisenoCampos;
using documents::PaginaCampos;
namespace controles = documents::controles;
using documents::RectTwips;

namespace
{

// Twips in a centimetre: 1440 to the inch over 2.54.
constexpr double kCm = 566.92914;

// The design page as the program installs it, with its field controls.
struct Pagina {
    // diseno stays null if the installed page is of another class. campos() and the lookups built
    // on it need it set; laPaginaSonLosControlesDeCampo checks that it is.
    explicit Pagina(AnfitrionPrueba &a) : instalada(paginaInstalada(a))
    {
        diseno = qobject_cast<PaginaDisenoCampos *>(instalada.get());
    }
    PaginaDiseno &operator*() const { return *instalada; }
    PaginaDiseno *operator->() const { return instalada.get(); }
    PaginaCampos &campos() const { return diseno->DocumentoPAG(); }
    // Takes the short name of a control array, such as "TTL", and the field's index. Index 0 is
    // the date stamp; a field's index is its row number when loaded from a list.
    QWidget *control(const QString &arreglo, int i) const
    {
        return campos().control("DocumentoOBJ_" + arreglo, i);
    }
    // Null also when the control exists but is of another class, so a test that uses the result
    // directly states the class it expects.
    template <class T> T *control(const QString &arreglo, int i) const
    {
        return qobject_cast<T *>(control(arreglo, i));
    }
    // Twips with their fraction, not the whole pixels of the widget, which is why tests can expect
    // a height such as 670.4.
    RectTwips rect(const QString &arreglo, int i) const
    {
        return controles::rectTwips(control(arreglo, i));
    }

    // Owns the page; diseno is a second view of the same object. Tests declare the host before the
    // Pagina, so the page is destroyed first.
    std::unique_ptr<PaginaDiseno> instalada;
    PaginaDisenoCampos *diseno = nullptr;
};

// The conversion works in float, as rows store their centimetres. Where an expectation is summed
// in double, the result is widened first.
float cm(float centimetros)
{
    return documents::twipsDeCentimetros(centimetros);
}

// Equal to a ten-thousandth of a twip: sums taken in another order.
bool igual(const RectTwips &a, const RectTwips &b)
{
    auto cerca = [](double x, double y) { return qAbs(x - y) < 1e-4; };
    return cerca(a.Lateral, b.Lateral) && cerca(a.Superior, b.Superior) &&
           cerca(a.Ancho, b.Ancho) && cerca(a.Alto, b.Alto);
}

// The four sides as text, for the failure message of QCOMPARE_RECT.
QByteArray texto(const RectTwips &r)
{
    return QString("%1, %2, %3 x %4")
        .arg(r.Lateral)
        .arg(r.Superior)
        .arg(r.Ancho)
        .arg(r.Alto)
        .toUtf8();
}

// A kind button's drag as its menu gives it.
ArrastreCampo arrastre(const QString &tipo, QPoint agarre = {300, 200})
{
    // The title comes from the kind's own descriptor, because a drop whose title differs from it
    // is refused, as soltarSoloAlCrear shows. The grab point is in twips and is taken off the drop
    // point to find the field's corner.
    return {tipo, structures::descriptorCampo(tipo)->titulo(), agarre};
}

// A drop event at a point of the page in twips, as Qt delivers it.
bool soltar(QWidget *pagina, QMimeData *datos, QPoint twips)
{
    // Events carry pixels, so the point is converted and the page has to convert it back.
    const QPointF px(ui::Twips::enPixeles(twips.x()), ui::Twips::enPixeles(twips.y()));
    QDropEvent e(px, Qt::CopyAction, datos, Qt::LeftButton, Qt::NoModifier);
    // Straight to the page: the application routes a drop only to the target
    // of a drag it is running itself.
    static_cast<QObject *>(pagina)->event(&e);
    // The event does not own the data, so it is freed here. Callers hand over the pointer and must
    // not use it again.
    delete datos;
    return e.isAccepted();
}

// The page of a new structure: the date stamp alone.
void paginaNueva(PaginaDiseno &p)
{
    // A height to start from; a successful drop changes it.
    p.fijarAltoTwips(6000);
    p.subDocumentoOBJ_LoadFecha();
}

// A macro and not a function, since QVERIFY2 has to return from the test that uses it. Both
// arguments are evaluated twice, so they must have no side effects.
#define QCOMPARE_RECT(a, b) QVERIFY2(igual((a), (b)), texto(a) + " <> " + texto(b))

} // namespace

class TstPaginaDisenoCampos : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    // Holds the pictures that initTestCase writes; init makes it the session's template folder. It
    // is deleted with the test object.
    QTemporaryDir m_plantillas;

    // Empty when there is no log yet, which is the state init leaves, so counts start at zero in
    // each test.
    QByteArray registro() const
    {
        QFile f(m_clinica->programa() + "SE.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int lineasRegistro() const { return registro().count('\n'); }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        // Table T with its single row "uno" is what the list and search queries of the tests read.
        QVERIFY(m_clinica->ejecutar("CREATE TABLE T (Nombre VARCHAR(20))"));
        QVERIFY(m_clinica->ejecutar("INSERT INTO T (Nombre) VALUES (?)", {"uno"}));
        // The same picture under a hidden and a plain name, so only the name can explain a
        // different result.
        const QImage punto(4, 4, QImage::Format_RGB32);
        QVERIFY(punto.save(m_plantillas.filePath(".x.png")));
        QVERIFY(punto.save(m_plantillas.filePath("x.png")));
        // A file that exists but cannot be read as a picture, to make the load of a field fail.
        QFile mala(m_plantillas.filePath("mala.png"));
        QVERIFY(mala.open(QIODevice::WriteOnly) && mala.write("no es una imagen") > 0);
    }

    void init()
    {
        // Tests count the lines of the log, so those of the test before must be gone.
        QFile::remove(m_clinica->programa() + "SE.log");
        // The reset comes first: what follows fills in the fresh session, and settings a test left
        // behind are dropped.
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        s.ZUVGLvConexionReferencia = m_clinica->cadenaReferencia();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvSesionFecha = QDate(2026, 12, 11);
        s.ZUVGLvCarpetaPlantillas = m_plantillas.path() + "/";
        // The platform's clock is fixed two days before the session's date, so the two cannot be
        // mistaken for one another.
        m_clinica->plataforma()->momento = QDateTime(QDate(2026, 12, 9), QTime(8, 49, 8));
    }

    // ---- wiring ---------------------------------------------------------------

    // Every kind through its descriptor on the design page: the row it starts
    // as builds the element its descriptor names, a template line put on it is
    // the line it writes back, and the fields grid takes its default from it.
    void descriptoresEnDiseno_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("configuracion"); // empty: the kind's own
        QTest::addColumn<QString>("linea");
        QTest::addColumn<bool>("escribe");
        QTest::addColumn<QString>("escrita");
        QTest::addColumn<QString>("predeterminado");
        // linea is put on the page, escrita is what it writes back and predeterminado what the
        // fields grid reads. They differ where a kind changes its value: a yes/no given "1" reads
        // "SI", a date gives no default, and a calculated field given "7" still writes "0".
        const struct {
            TipoCampo tipo;
            const char *configuracion;
            const char *linea;
            bool escribe;
            const char *escrita;
            const char *predeterminado;
        } casos[] = {
            {TipoCampo::Titulo, "", "x", false, "", ""},
            {TipoCampo::TituloSeparador, "", "x", false, "", ""},
            {TipoCampo::TextoCorto, "", "tos", true, "tos", "tos"},
            {TipoCampo::TextoAmplio, "", "uno{ENTER}dos", true, "uno{ENTER}dos", "uno\ndos"},
            {TipoCampo::Numero, "", "12", true, "12", "12"},
            {TipoCampo::NumeroIncrementable, "", "12", true, "12", "12"},
            {TipoCampo::Listado, "", "B", true, "B", "B"},
            {TipoCampo::ListadoBD, "SELECT Nombre FROM T", "uno", true, "uno", "uno"},
            {TipoCampo::OpcionSiNo, "", "1", true, "SI", "SI"},
            {TipoCampo::Fecha, "", "05/03/2024", true, "05/03/2024", ""},
            {TipoCampo::Imagen, "", "x", false, "", ""},
            {TipoCampo::BuscarBD, "SELECT Nombre FROM T", "uno", true, "uno", "uno"},
            {TipoCampo::Calculado, "", "7", true, "0", "0"},
        };
        // A kind added to the descriptors without a row here fails the test.
        QCOMPARE(int(std::size(casos)), descriptoresCampo().size());
        for (const auto &c : casos) {
            const QString codigo = descriptorCampo(c.tipo).codigo();
            QTest::newRow(qPrintable(codigo))
                << codigo << QString(c.configuracion) << QString(c.linea) << c.escribe
                << QString(c.escrita) << QString(c.predeterminado);
        }
    }

    void descriptoresEnDiseno()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, configuracion);
        QFETCH(QString, linea);
        QFETCH(bool, escribe);
        QFETCH(QString, escrita);
        QFETCH(QString, predeterminado);
        // Looked up by code this gives a pointer, null for an unknown code; looked up by
        // TipoCampo, as in the data, it gives a reference.
        const DescriptorCampo *tipo = descriptorCampo(codigo);
        QVERIFY(tipo);
        // Starts from the row the kind itself proposes, so its initial size and settings are
        // tested along with the build.
        CampoRegistro r = tipo->inicial();
        QCOMPARE(r.Objeto.tipo(), std::optional<TipoCampo>(tipo->tipo()));
        r.Campo = "cpo";
        r.Titulo = "Título cpo";
        r.MLateral = 1;
        r.MSuperior = 2;
        // The query kinds start with a sample that names no real table. They get a statement that
        // can run, so that "uno" is one of their values.
        if (!configuracion.isEmpty())
            r.DatosCONFIG = configuracion;
        AnfitrionPrueba a;
        a.cargar({r});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // The title's tag has parts divided by "¶": the field's name first, then the code of its
        // kind.
        QCOMPARE(p->campo(1).tituloTag, "cpo¶" + codigo + "¶SR");
        if (tipo->arregloValor())
            QVERIFY(p.campos().control(*tipo->arregloValor(), 1));

        // A template with this field's section alone, its line under the name in brackets.
        ponerPlantilla(*p, {"Documento", "[cpo]", linea});
        const ControlCampo c = p->campo(1);
        QString leida;
        // The result tells whether the kind writes a line at all. Titles and pictures do not, and
        // then leida must stay empty.
        QCOMPARE(lineaValorPlantilla(c, &leida), escribe);
        QCOMPARE(leida, escrita);
        // The other way out of the page: its values go into the grid as defaults, in the form the
        // grid stores, so "{ENTER}" is a real line break by then.
        proPanelCampos_LeerPagina(*p, a.PanelCamposLST());
        QCOMPARE(a.PanelCamposLST().celda(1, ColCampos::DatosPREDET).toString(), predeterminado);
    }

    void laPaginaSonLosControlesDeCampo()
    {
        AnfitrionPrueba a;
        a.cargar(
            {campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1), campoPrueba("cpoT", "TTULO", 1, 4, 5, 0)});
        Pagina p(a);
        QVERIFY(p.diseno);
        // The argument is the scroll position, which the host must get back unchanged below.
        p->proModulo_Documento_LoadLST(7);
        const QList<QWidget *> paginas = p->findChildren<QWidget *>("DocumentoPAG");
        // One widget of this name and it is the shared field page: the design page must not build
        // a second one beside it.
        QCOMPARE(paginas.size(), 1);
        QCOMPARE(paginas.first(), &p.campos());
        QCOMPARE(paginas.first()->width(), ui::Twips::aPixeles(PaginaCampos::kAncho));
        // Titles cover their field, with the hand; a title 0 high is the line alone.
        QCOMPARE(p.rect("TTL", 1).Alto, double(cm(1)) + 315);
        // 315 twips is the height of the title's own line, which is added above the field's
        // height.
        QCOMPARE(p.rect("TTL", 2).Alto, 315.0);
        QVERIFY(p.control("TTL", 1)->testAttribute(Qt::WA_SetCursor));
        // Index 0 is the date stamp. It cannot be selected, so it gets no hand.
        QVERIFY(!p.control("TTL", 0)->testAttribute(Qt::WA_SetCursor));
        QVERIFY(!p->isHidden());
        QCOMPARE(a.ajustes, 1);
        QCOMPARE(a.posicionScroll, 7);
    }

    // Launcher code 11 opens the structure window on this page.
    void codigo11()
    {
        // Registers what the launcher needs to make the window; an empty result means that nothing
        // failed.
        QVERIFY(app::instalarPrograma().isEmpty());
        PlataformaPrueba &plataforma = *m_clinica->plataforma();
        bool propia = false;
        int paginas = 0;
        // Runs in place of the dialog's own loop, while the window still exists. It looks at the
        // window and answers Rejected, so the modal call below returns at once.
        plataforma.alEjecutar = [&](QDialog &d) {
            if (auto *w = qobject_cast<structures::APLwDocumentosAdmin *>(&d)) {
                propia = qobject_cast<PaginaDisenoCampos *>(w->DocumentoPAG());
                paginas = w->findChildren<QWidget *>("DocumentoPAG").size();
            }
            return int(QDialog::Rejected);
        };
        core::proVentanaModalMostrar(core::VentanaDocumentosAdmin, 0, 0, 15000, 9000);
        // The lambda refers to locals of this test and the platform is shared, so it must be
        // removed before the test ends.
        plataforma.alEjecutar = nullptr;
        QVERIFY(propia);
        QCOMPARE(paginas, 1);
    }

    // ---- page build ------------------------------------------------------------

    void todoInactivoSoloFecha()
    {
        AnfitrionPrueba a;
        // The last argument makes both rows inactive: they are read but build no controls.
        a.cargar({campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1, false),
                  campoPrueba("cpoB", "NUMER", 1, 9, 5, 1, false)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        QCOMPARE(p->indices(), QList<int>{0});
        QCOMPARE(p->altoTwips(), 1539);
        // Inactive rows still use up an index, so after two rows the next is 3. They take no tab
        // position, and that counter stays at 0.
        QCOMPARE(p.campos().estadoCarga().ZUVDOCvCampoIndice, 3);
        QCOMPARE(p.campos().estadoCarga().ZUVDOCvOrdenTab, 0);
    }

    void inactivoEnMedioGuardaLosIndices()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1),
                  campoPrueba("cpoB", "TXTCT", 1, 4, 5, 1, false),
                  campoPrueba("cpoC", "NUMER", 1, 6, 5, 1),
                  campoPrueba("cpoD", "OSINO", 1, 8, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // Index 2 belongs to the inactive row and is left as a gap. Indices are row numbers, so
        // closing the gap would tie controls to the wrong rows.
        QCOMPARE(p->indices(), (QList<int>{0, 1, 3, 4}));
        // Goes through all the control arrays, so that no part of the inactive field is left.
        // mid(13) drops the prefix "DocumentoOBJ_", which control() adds again.
        for (const QString &arreglo : p.campos().arreglos())
            QVERIFY2(!p.control(arreglo.mid(13), 2), qPrintable(arreglo));
        // The field at index 3 is the second active one, so its tab position is 2.
        QCOMPARE(p.control("NUM", 3)->property("TabIndex").toInt(), 2);
        // After 4 rows the next index is 5; 3 active rows took tab positions.
        QCOMPARE(p.campos().estadoCarga().ZUVDOCvCampoIndice, 5);
        QCOMPARE(p.campos().estadoCarga().ZUVDOCvOrdenTab, 3);

        // A second load has to replace the controls of the first. One left behind would be counted
        // twice below.
        p->proModulo_Documento_LoadLST(0);
        QCOMPARE(p->findChildren<QLabel *>("DocumentoOBJ_TTL(1)").size(), 1);
        QCOMPARE(p->findChildren<QLabel *>("DocumentoOBJ_TTL(4)").size(), 1);
        QCOMPARE(p.campos().indices(documents::Arreglo::TTL), (QList<int>{0, 1, 3, 4}));
    }

    void filaQueFallaSeSalta()
    {
        AnfitrionPrueba a;
        // The first row fails on a picture that cannot be read and the second on an unknown kind.
        // The third is sound and must still be built.
        a.cargar({campoPrueba("cpoFoto", "IMGEN", 1, 2, 5, 3, true, false, "mala.png"),
                  campoPrueba("cpoRaro", "XXXXX", 1, 6, 5, 1),
                  campoPrueba("cpoC", "TXTCT", 1, 8, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // A row that fails half way leaves nothing: the title and outline go too, not just the
        // picture that could not be loaded.
        QVERIFY(!p.control("TTL", 1));
        QVERIFY(!p.control("MCO", 1));
        QVERIFY(!p.control("IMG", 1));
        QVERIFY(!p.control("TTL", 2));
        QVERIFY(p.control("TXT", 3));
        // One line for each row left out, no error window.
        QCOMPARE(lineasRegistro(), 2);
        QCOMPARE(registro().count("proModulo_Documento_LoadLST"), 2);
        // The line names the file, so the log tells which picture was at fault.
        QVERIFY(registro().contains("mala.png"));
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
        QVERIFY(!p->isHidden());
    }

    // abajo is the lowest edge of any control in twips; the test adds the 600 twips left free
    // below it.
    void altoDeLaPagina_data()
    {
        QTest::addColumn<QVector<CampoRegistro>>("filas");
        QTest::addColumn<double>("abajo");
        // A title placed lowest ends the page under its label.
        QTest::newRow("título al final")
            << QVector<CampoRegistro>{campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1),
                                      campoPrueba("cpoT", "TTULO", 1, 10, 5, 0.5f)}
            << double(cm(10)) + double(cm(0.5f)) + 315;
        // The last row placed high: the lower field still holds the page.
        QTest::newRow("última fila arriba")
            << QVector<CampoRegistro>{campoPrueba("cpoA", "TXTCT", 1, 12, 5, 1),
                                      campoPrueba("cpoB", "TXTCT", 1, 2, 5, 1)}
            << double(cm(12)) + 435 + double(cm(1)) - 180;
    }

    void altoDeLaPagina()
    {
        QFETCH(QVector<CampoRegistro>, filas);
        QFETCH(double, abajo);
        AnfitrionPrueba a;
        a.cargar(filas);
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        QCOMPARE(p->altoTwips(), qRound(abajo + 600));
        // The widget's pixels must follow the stored twips, or the page would scroll short of its
        // end.
        QCOMPARE(p->height(), ui::Twips::aPixeles(p->altoTwips()));
    }

    // ---- values as the window reads them -----------------------------------------

    void valoresIdaYVuelta_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<QString>("leidoTexto");
        QTest::addColumn<QString>("leidoTag");
        QTest::newRow("TXTCT") << "TXTCT"
                               << "tos seca" << QVariant() << "tos seca"
                               << "";
        // Line ends come back as "\n" alone, although the value went in with "\r\n".
        QTest::newRow("TXTAM") << "TXTAM"
                               << "uno\r\ndos" << QVariant() << "uno\ndos"
                               << "";
        QTest::newRow("NUMER") << "NUMER"
                               << "1.234,50" << QVariant("1234,5") << "1.234,50"
                               << "1234,5";
        QTest::newRow("NUMIN") << "NUMIN"
                               << "12" << QVariant("12") << "12"
                               << "12";
        QTest::newRow("LSTDO") << "LSTDO"
                               << "B" << QVariant() << "B"
                               << "";
        QTest::newRow("LSTBD") << "LSTBD"
                               << "uno" << QVariant() << "uno"
                               << "";
        QTest::newRow("OSINO") << "OSINO"
                               << "" << QVariant("SI") << ""
                               << "SI";
        QTest::newRow("FECHA") << "FECHA"
                               << "05/03/2024" << QVariant(QDate(2024, 3, 5)) << "05/03/2024"
                               << "05/03/2024";
        QTest::newRow("BUSBD") << "BUSBD"
                               << "Bogotá" << QVariant() << "Bogotá"
                               << "";
        QTest::newRow("CPOCA") << "CPOCA"
                               << "7,5" << QVariant("7,5") << "7,5"
                               << "7,5";
    }

    void valoresIdaYVuelta()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, texto);
        QFETCH(QVariant, tag);
        QFETCH(QString, leidoTexto);
        QFETCH(QString, leidoTag);
        AnfitrionPrueba a;
        // "A;B" gives the list its items; the value put on it, "B", is one of them.
        CampoRegistro r = campoPrueba("cpo", objeto, 1, 2, 6, 1, true, false, "", "A;B");
        r.Tamano = objeto == "NUMIN" ? "Byte (0 a 255)" : "";
        a.cargar({r});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // Written and read through the same two calls the window uses, with no typing between, so
        // only the page's own conversion is tested.
        p->ponerValor(1, texto, tag);
        const ControlCampo c = p->campo(1);
        QCOMPARE(c.valorTexto, leidoTexto);
        QCOMPARE(c.valorTag, leidoTag);
    }

    // ---- designer SQL, on each store -------------------------------------------------

    void listaQueNoEsConsultaNoToca()
    {
        AnfitrionPrueba a;
        // The part after the semicolon names the store to ask. The first text is no query and the
        // second is one that the store itself refuses.
        a.cargar(
            {campoPrueba("cpoL", "LSTBD", 1, 2, 6, 1, true, false, "", "DELETE FROM T;ZUV Datos"),
             campoPrueba("cpoM", "LSTBD", 1, 4, 6, 1, true, false, "",
                         "SELECT Nombre FROM NoExiste;ZUV Datos")});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // The row is still there, so the DELETE was refused before reaching the store.
        QCOMPARE(data::Bd::consultar(m_clinica->cadenaDatos(), "SELECT Nombre FROM T").filas.size(),
                 1);
        // Each says why, in the program's words or the store's.
        const QStringList motivos = {"La consulta debe comenzar con SELECT.",
                                     m_clinica->enPostgresql()
                                         ? "relation \"noexiste\" does not exist"
                                         : "no such table: NoExiste"};
        for (int i : {1, 2}) {
            const QString lista = documents::kErrorLista + ": " + motivos.at(i - 1);
            // The error takes the place of the list's items, so the designer reads it on opening
            // the list; as the only item, it makes the count 1.
            QCOMPARE(p->campo(i).listaTag, lista);
            QCOMPARE(p.campos().emergentes().subDocumentoOBJ_LlenarListaLST(i), 1);
            QCOMPARE(::control<QListWidget>(p.campos(), "DocumentoLST_ListaLST")->item(0)->text(),
                     lista);
        }
        // One log line for each failed list and no window: a bad query must not stop the page from
        // being built.
        QCOMPARE(registro().count("subDocumentoOBJ_LoadLST"), 2);
        QVERIFY(m_clinica->erroresMostrados().isEmpty());
    }

    void muestraNoConsulta()
    {
        AnfitrionPrueba a;
        a.cargar(
            {campoPrueba("cpoL", "LSTBD", 1, 2, 6, 1, true, false, "", documents::kMuestraListaBD),
             campoPrueba("cpoM", "LSTBD", 1, 4, 6, 1, true, false, "",
                         "SELECT Nombre FROM T;ZUV Datos")});
        Pagina p(a);
        int consultas = 0;
        // Taken before it is replaced, so that the wrapper can count a query and still run it.
        const documents::ConsultorLista real = documents::consultorSoloLectura();
        p.campos().listas().fijarConsultor(
            [&](const QString &cadena, const QString &sql, const QString &valor, int ms) {
                ++consultas;
                return real(cadena, sql, valor, ms);
            });
        p->proModulo_Documento_LoadLST(0);
        // Only the real statement ran.
        QCOMPARE(consultas, 1);
        QCOMPARE(p->campo(1).listaTag, documents::kErrorLista);
        // The leading ";" is an empty first item, which lets the user choose nothing; the values
        // of the query follow it.
        QCOMPARE(p->campo(2).listaTag, QString(";uno"));
    }

    void imagenOcultaNoSeEncuentra()
    {
        AnfitrionPrueba a;
        // Both files are there with the same contents. The hidden name alone makes the first count
        // as not found.
        a.cargar({campoPrueba("cpoO", "IMGEN", 1, 2, 5, 3, true, false, ".x.png"),
                  campoPrueba("cpoV", "IMGEN", 1, 6, 5, 3, true, false, "x.png")});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        QCOMPARE(p.control("IMG", 1)->toolTip(), documents::ayudaImagenNoEncontrada());
        // A picture not found leaves the tag empty, whereas a loaded one is marked "[SAVE]".
        QCOMPARE(p->campo(1).valorTag, QString());
        QCOMPARE(p->campo(2).valorTag, QString("[SAVE]"));
    }

    // The search button tells the designer how a search runs, on a stored
    // field and on one just dropped.
    void busquedaConAyuda()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoB", "BUSBD", 1, 2, 8, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        QCOMPARE(p.control("BBDbtn", 1)->toolTip(), QString("Para buscar presione [ENTER]"));

        // A second host with no rows: the button of a dropped field comes by another path than
        // that of a loaded one, and needs the same hint.
        AnfitrionPrueba nueva;
        Pagina q(nueva);
        paginaNueva(*q);
        QVERIFY(q.diseno->DocumentoPAG_DragDrop(arrastre("BUSBD"), {2000, 1500}));
        QCOMPARE(q.control("BBDbtn", 1)->toolTip(), QString("Para buscar presione [ENTER]"));
    }

    // ---- selection and the geometry engine ---------------------------------------------

    void seleccionarColocaElRectangulo()
    {
        AnfitrionPrueba a;
        a.cargar(
            {campoPrueba("cpoA", "OSINO", 1, 2, 5, 1), campoPrueba("cpoB", "FECHA", 2, 4, 5, 1)});
        // Makes the host answer that its configuration panel is shown, so that selecting has to
        // fill it.
        a.configuracion = true;
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->proDocumentoSEL_Seleccionar(2, false);
        const RectTwips t = p.rect("TTL", 2);
        const RectTwips s = p.diseno->rectSeleccion();
        // The frame stands 30 twips outside the title on each side, which adds 60 to its width and
        // height.
        QCOMPARE(s, (RectTwips{t.Lateral - 30, t.Superior - 30, t.Ancho + 60, t.Alto + 60}));
        QFrame *marco = p.diseno->DocumentoSEL_MCO();
        QVERIFY(marco->isVisibleTo(&p.campos()));
        QCOMPARE(marco->palette().color(QPalette::Window), ui::vbColor(15790320));
        // Behind the field's controls.
        QCOMPARE(p.campos().children().indexOf(marco) <
                     p.campos().children().indexOf(p.control("TTL", 2)),
                 true);
        QCOMPARE(p->seleccion().ZUVADMvSeleccionObjeto, QString("FECHA"));
        QCOMPARE(p->seleccion().ZUVADMvSeleccionFila, 2);
        // The order counts: the panel is loaded before it shows the field.
        QCOMPARE(a.panel, (QStringList{"Cargar", "Mostrar 2"}));

        // A row of the list that is not on the page: the panel is emptied.
        a.panel.clear();
        a.filaLista = 0;
        p->proDocumentoSEL_Seleccionar(1, true);
        QCOMPARE(a.panel, (QStringList{"Limpiar", "Deshabilitar"}));

        p->proDocumentoSEL_Quitar(false);
        // Index 0 stands for no selection, which works because the date stamp at 0 can never be
        // selected.
        QVERIFY(marco->isHidden());
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 0);
    }

    // The selected field's input takes the focus; a yes/no leaves it where it is.
    void seleccionarEnfocaLaEntrada()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1),
                  campoPrueba("cpoB", "OSINO", 1, 4, 5, 1),
                  campoPrueba("cpoC", "CPOCA", 1, 6, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->show();
        // Focus is only given within the active window, so without this the checks on hasFocus()
        // could not succeed.
        QApplication::setActiveWindow(&*p);
        QVERIFY(QTest::qWaitForWindowActive(&*p));
        p->proDocumentoSEL_Seleccionar(1, false);
        // Focus may arrive through the event loop, so the check waits for it.
        QTRY_VERIFY(p.control("TXT", 1)->hasFocus());
        // Entering a field closes the window's open menu.
        QVERIFY(a.menusCerrados > 0);
        p->proDocumentoSEL_Seleccionar(2, false);
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 2);
        // A yes/no is a picture without an input, so the selection moves to it while the caret
        // stays in the first box.
        QVERIFY(p.control("TXT", 1)->hasFocus());
        p->proDocumentoSEL_Seleccionar(3, false);
        QTRY_VERIFY(p.control("CAL", 3)->hasFocus());
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 3);
    }

    void motorColocaCadaControl_data()
    {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QString>("caja");
        // The box's offsets from the field: left +, top +, width -, height -.
        QTest::addColumn<QList<double>>("desvio");
        QTest::addColumn<QStringList>("botones");
        // The usual margins: 120 at the left, twice that off the width, and a top 120 below the
        // title's 315. With a button at the right the box is narrower by 525.
        const QList<double> linea{120, 435, 240, 180};
        const QList<double> conBoton{120, 435, 765, 180};
        QTest::newRow("TXTCT") << "TXTCT"
                               << "TXT" << linea << QStringList();
        QTest::newRow("TXTAM") << "TXTAM"
                               << "MEM" << QList<double>{120, 405, 240, 180} << QStringList();
        QTest::newRow("NUMER") << "NUMER"
                               << "NUM" << linea << QStringList();
        // Two step buttons: the width loses another 540, the distance from one button to the next.
        QTest::newRow("NUMIN") << "NUMIN"
                               << "NUM" << QList<double>{120, 435, 1305, 180}
                               << QStringList{"NUMdw", "NUMup"};
        QTest::newRow("LSTDO") << "LSTDO"
                               << "LST" << conBoton << QStringList{"LSTbtn"};
        QTest::newRow("LSTBD") << "LSTBD"
                               << "LST" << conBoton << QStringList{"LSTbtn"};
        QTest::newRow("FECHA") << "FECHA"
                               << "FCH" << conBoton << QStringList{"FCHbtn"};
        QTest::newRow("BUSBD") << "BUSBD"
                               << "BBD" << conBoton << QStringList{"BBDbtn"};
        QTest::newRow("CPOCA") << "CPOCA"
                               << "CAL" << conBoton << QStringList{"CALbtn"};
        // The yes/no picture fills the outline: it starts right under the title's 315 and takes
        // nothing off either side.
        QTest::newRow("OSINO") << "OSINO"
                               << "OSN" << QList<double>{0, 315, 0, 0} << QStringList();
        QTest::newRow("IMGEN") << "IMGEN"
                               << "IMG" << QList<double>{60, 375, 120, 120} << QStringList();
        // An empty box name marks a kind that has only its title, or its title and outline.
        QTest::newRow("TTSEP") << "TTSEP"
                               << "" << QList<double>() << QStringList();
        QTest::newRow("TTULO") << "TTULO"
                               << "" << QList<double>() << QStringList();
    }

    void motorColocaCadaControl()
    {
        QFETCH(QString, objeto);
        QFETCH(QString, caja);
        QFETCH(QList<double>, desvio);
        QFETCH(QStringList, botones);
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpo", objeto, 2, 3, 6, 1, true, false, "", "A;B")});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->proDocumentoSEL_Seleccionar(1, false);
        // The rectangle expected of the field itself. Each step changes one side and keeps the
        // changes of the steps before, so an action that disturbs another side is noticed.
        RectTwips campo{cm(2), cm(3), cm(6), cm(1)};
        struct Paso {
            const char *accion;
            float cm;
            int columna;
            // A pointer to the member that the action changes, so that one loop serves the four
            // sides.
            double RectTwips::*lado;
        };
        for (const Paso &paso : {Paso{"MoverL", 3.0f, ColCampos::MLateral, &RectTwips::Lateral},
                                 Paso{"MoverT", 4.2f, ColCampos::MSuperior, &RectTwips::Superior},
                                 Paso{"MoverW", 7.0f, ColCampos::TAncho, &RectTwips::Ancho},
                                 Paso{"MoverH", 1.5f, ColCampos::TAlto, &RectTwips::Alto}}) {
            const QString accion = paso.accion;
            // The engine rounds to one decimal of a twip, halves to the even digit: 3 cm is
            // 1700.787 and becomes 1700.8.
            const double v = core::redondearPar(double(paso.cm) * kCm, 1);
            p->proDocumentoSEL_Mover(accion, paso.cm);
            // The grid keeps the centimetres as given and not the rounded twips turned back.
            QCOMPARE(a.campos.celda(1, paso.columna).toFloat(), paso.cm);
            campo.*paso.lado = v;
            const RectTwips &L = campo;
            // The title reaches over the whole field, so its height is the field's and the 315 of
            // its own line.
            QCOMPARE_RECT(p.rect("TTL", 1),
                          (RectTwips{L.Lateral, L.Superior, L.Ancho, L.Alto + 315}));
            // 375 is those 315 and the frame's 30 above and below.
            QCOMPARE_RECT(p.diseno->rectSeleccion(),
                          (RectTwips{L.Lateral - 30, L.Superior - 30, L.Ancho + 60, L.Alto + 375}));
            // A plain title has no outline, box or buttons, so the checks that follow do not
            // apply.
            if (objeto == "TTULO") {
                QVERIFY(!p.control("MCO", 1));
                continue;
            }
            const RectTwips m = p.rect("MCO", 1);
            // The outline begins where the title's line ends.
            QCOMPARE_RECT(m, (RectTwips{L.Lateral, L.Superior + 315, L.Ancho, L.Alto}));
            if (caja.isEmpty())
                continue;
            // Only the side moved follows the field; the others keep the build's.
            const RectTwips c = p.rect(caja, 1);
            if (accion == "MoverL")
                QCOMPARE(c.Lateral, L.Lateral + desvio.at(0));
            else if (accion == "MoverT")
                QCOMPARE(c.Superior, L.Superior + desvio.at(1));
            else if (accion == "MoverW")
                QCOMPARE(c.Ancho, L.Ancho - desvio.at(2));
            else
                QCOMPARE(c.Alto, L.Alto - desvio.at(3));
            for (int b = 0; b < botones.size(); ++b) {
                const RectTwips r = p.rect(botones.at(b), 1);
                // Buttons are placed from the right edge: the first starts 555 twips before it and
                // a second 540 further left. Moving or widening the field therefore moves them.
                QCOMPARE(r.Lateral, m.Lateral + m.Ancho - 555 - 540 * b);
                // The buttons' top is set when the field moves vertically, so it is compared from
                // that step on.
                if (accion != "MoverL")
                    QCOMPARE(r.Superior, L.Superior + 345);
                // Likewise the height of the buttons, 60 less than the field's, follows only once
                // the height has been changed.
                if (accion == "MoverH")
                    QCOMPARE(r.Alto, L.Alto - 60);
            }
        }
        QVERIFY(a.cambios);
    }

    // The configuration panel's width input goes through the engine.
    void anchoTecleadoEnElPanel()
    {
        QVERIFY(panelesprueba::empezar(*m_clinica));
        structures::APLwDocumentosAdmin w;
        structures::CampoRegistro fecha = panelesprueba::fila(1, "cpoA", "FECHA");
        // Narrower than the 5 cm typed later, so the change can be seen.
        fecha.TAncho = 4;
        panelesprueba::nueva(w, {fecha});
        // Building the structure may already count as a change; cleared here, the mark at the end
        // can only come from the width.
        w.proFormDatos_MarcarCambios(false);
        w.findChild<ui::BotonPlano *>("BotonPaneles")->click();
        // Entry 3 of the panels menu opens the configuration panel.
        w.findChild<ui::BotonPlano *>("BotonPanelesMenuBTN(3)")->click();
        // The panel's inputs act on the selected field, so one has to be selected before the width
        // is typed.
        QTest::mouseClick(w.findChild<QLabel *>("DocumentoOBJ_TTL(1)"), Qt::LeftButton);
        QVERIFY(w.DocumentoPAG()->seleccion().ZUVADMvSeleccion);
        w.findChild<QLineEdit *>("PanelCampoCFG_ItemTXT(5)")->setText("5,0");
        auto *p = qobject_cast<PaginaDisenoCampos *>(w.DocumentoPAG());
        QVERIFY(p);
        auto rect = [p](const char *arreglo) {
            return controles::rectTwips(p->DocumentoPAG().control(arreglo, 1));
        };
        // 5 × 566.92914 is 2834.6457, rounded to 2834.6. The box of a date is 765 narrower for its
        // button, and the selection frame 60 wider.
        QCOMPARE(rect("DocumentoOBJ_TTL").Ancho, 2834.6);
        QCOMPARE(rect("DocumentoOBJ_MCO").Ancho, 2834.6);
        QCOMPARE(rect("DocumentoOBJ_FCH").Ancho, 2834.6 - 765);
        QCOMPARE(p->rectSeleccion().Ancho, 2834.6 + 60);
        // The same change seen in the grid, in centimetres.
        QCOMPARE(w.PanelCamposLST().fila(1).TAncho, 5.0f);
        QVERIFY(w.ZUVADMvFormDatosCambios());
    }

    // A row chosen in the fields list: an active one is selected on the page
    // and shown by the configuration panel, an inactive one clears the page's.
    void filaDeLaListaDeCampos()
    {
        QVERIFY(panelesprueba::empezar(*m_clinica));
        structures::APLwDocumentosAdmin w;
        panelesprueba::nueva(w, {panelesprueba::fila(1, "cpoA", "TXTCT"),
                                 panelesprueba::fila(2, "cpoB", "NUMER", false)});
        auto *p = qobject_cast<PaginaDisenoCampos *>(w.DocumentoPAG());
        // Opens the menu and picks an entry: 1 is the fields list, 3 the configuration of a field.
        auto panel = [&w](int entrada) {
            w.findChild<ui::BotonPlano *>("BotonPaneles")->click();
            w.findChild<ui::BotonPlano *>(QString("BotonPanelesMenuBTN(%1)").arg(entrada))->click();
        };
        // Rows and columns are counted from 1 here and from 0 in the Qt model, hence both
        // subtractions. The click lands on the title's cell.
        auto elegirFila = [&w](int fila) {
            auto *v = w.findChild<QTableView *>("PanelCamposLST");
            const QRect r = v->visualRect(v->model()->index(fila - 1, ColCampos::Titulo - 1));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        };
        auto *nombre = w.findChild<QLineEdit *>("PanelCampoCFG_ItemTXT(1)");
        panel(1);
        elegirFila(1);
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 1);
        QVERIFY(!p->DocumentoSEL_MCO()->isHidden());
        panel(3);
        QCOMPARE(nombre->text(), QString("cpoA"));
        QVERIFY(nombre->isEnabled());

        panel(1);
        elegirFila(2);
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
        QVERIFY(p->DocumentoSEL_MCO()->isHidden());
        // An inactive row has no control to select, so the list's row is remembered apart; it
        // tells the configuration panel what to show.
        QCOMPARE(p->seleccion().ZUVADMvListaInactivoFila, 2);
        panel(3);
        QCOMPARE(nombre->text(), QString("cpoB"));
        // Shown but not to be edited while the field is inactive.
        QVERIFY(!nombre->isEnabled());
    }

    void numeroConPasosDeUnoYMedio()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoN", "NUMIN", 1, 2, 6, 0.5f)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->proDocumentoSEL_Seleccionar(1, false);
        p->proDocumentoSEL_Mover("MoverH", 1.5f);
        // 1.5 cm is 850.39, rounded to 850.4. The box is 180 lower than that and both step buttons
        // 60 lower, whatever height the field was built with.
        QCOMPARE(p.rect("NUM", 1).Alto, 670.4);
        QCOMPARE(p.rect("NUMdw", 1).Alto, 790.4);
        QCOMPARE(p.rect("NUMup", 1).Alto, 790.4);
    }

    // A text and a number field lowered to 0.6 cm (the date stamp's height)
    // still show their one-line values whole; raised again, their boxes are
    // as designed.
    void valorEnteroEnCampoBajo()
    {
        AnfitrionPrueba a;
        a.cargar(
            {campoPrueba("cpoT", "TXTCT", 1, 2, 8, 1), campoPrueba("cpoN", "NUMER", 1, 4, 4, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->resize(900, 500);
        // Whether a line is cut off can only be judged on widgets that are laid out, so the page
        // is really shown.
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(&*p));
        const QPair<QString, QString> valores[] = {{"TXT", "Dolor lumbar de 3 dias"},
                                                   {"NUM", "37"}};
        for (int i = 1; i <= 2; ++i) {
            p.control<QLineEdit>(valores[i - 1].first, i)->setText(valores[i - 1].second);
            p->proDocumentoSEL_Seleccionar(i, false);
            // 0.6 cm is 340.2 twips, less the 180 around the box.
            p->proDocumentoSEL_Mover("MoverH", 0.6f);
            // The box keeps the height the design gives it.
            QCOMPARE(qRound(p.rect(valores[i - 1].first, i).Alto), 160);
        }
        // Lets pending layout and paint events finish before the widgets are measured.
        QCoreApplication::processEvents();
        QStringList cortes;
        // The layout check reports other things too; only lines of text that are cut off count
        // here.
        for (const QString &f : revisarDisposicion(*p, QSize(1920, 1080)))
            if (f.contains("no muestra entera la línea"))
                cortes << f;
        QVERIFY2(cortes.isEmpty(), qPrintable(cortes.join('\n')));

        p->proDocumentoSEL_Seleccionar(1, false);
        p->proDocumentoSEL_Mover("MoverH", 1.5f);
        QWidget *caja = p.control("TXT", 1);
        const RectTwips r = p.rect("TXT", 1);
        // Low fields may be drawn differently from their design to show the value. With height
        // enough, the widget has to be back at the designed rectangle and font size.
        QCOMPARE(caja->geometry(),
                 ui::Twips::aPixeles(QRectF(r.Lateral, r.Superior, r.Ancho, r.Alto)));
        QCOMPARE(caja->font().pointSizeF(), 11.25);
    }

    void tituloYSeparador()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoT", "TTULO", 1, 2, 6, 0.5f),
                  campoPrueba("cpoS", "TTSEP", 1, 4, 6, 3)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->proDocumentoSEL_Seleccionar(1, false);
        p->proDocumentoSEL_Mover("MoverL", 4);
        // 4 cm, rounded to a decimal of a twip. A title has no outline to move with it.
        QCOMPARE(p.rect("TTL", 1).Lateral, 2267.7);
        QVERIFY(!p.control("MCO", 1));
        p->proDocumentoSEL_Seleccionar(2, false);
        p->proDocumentoSEL_Mover("MoverT", 5);
        QCOMPARE(p.rect("TTL", 2).Superior, 2834.6);
        // The separator does have an outline, and it stays the title's 315 below the top.
        QCOMPARE(p.rect("MCO", 2).Superior, 2834.6 + 315);
        // The separator's outline shows the page through it.
        QVERIFY(!p.control("MCO", 2)->autoFillBackground());
    }

    // ---- adding fields ------------------------------------------------------------

    void soltarTextoCorto()
    {
        AnfitrionPrueba a;
        Pagina p(a);
        paginaNueva(*p);
        // Noted before the drop, to compare at the end.
        const int tab = p.campos().estadoCarga().ZUVDOCvOrdenTab;
        // This drop goes through the event and the encoded data. Other tests call
        // DocumentoPAG_DragDrop directly, which skips both.
        QVERIFY(soltar(p.diseno, datosArrastre(arrastre("TXTCT")), {1000, 700}));
        QCOMPARE(a.campos.filas(), 1);
        const CampoRegistro r = a.campos.fila(1);
        QCOMPARE(r.objINDX, 1);
        // The name is made from the index, as long as no other field has it; see
        // indiceTrasImportar.
        QCOMPARE(r.Campo, QString("cpo1"));
        QCOMPARE(r.Titulo, QString("Texto corto"));
        QCOMPARE(r.Objeto, QString("TXTCT"));
        // The drop point less the grab point is (700, 500) twips, that is 1.23 and 0.88 cm,
        // rounded to a tenth.
        QCOMPARE(r.MLateral, 1.2f);
        QCOMPARE(r.MSuperior, 0.9f);
        QCOMPARE(r.TAncho, 8.0f);
        QCOMPARE(r.TAlto, 1.0f);
        QCOMPARE(r.Formato, QString());
        QCOMPARE(r.Tamano, QString("50"));
        QCOMPARE(r.DatosPREDET, QString());
        QCOMPARE(r.DatosCONFIG, QString());
        QVERIFY(r.Requerido);
        QVERIFY(r.Activo);
        // The state shows as an icon in the title's cell. Column constants count from 1 and the
        // model from 0.
        QCOMPARE(a.campos.data(a.campos.index(0, ColCampos::Titulo - 1), ModeloCampos::RolIcono)
                     .toString(),
                 QString("icoEstadoON"));
        // The page is fitted again after the drop, so the 6000 twips set at the start do not
        // remain.
        QCOMPARE(p->altoTwips(), 3912);
        QVERIFY(a.cambios);
        QCOMPARE(a.ajustes, 1);
        QVERIFY(a.menuAgregarOcultado > 0);
        // Built at once, not selected, the tab counter where it was.
        QVERIFY(p.control("TXT", 1)->isVisibleTo(&p.campos()));
        // The control stands at the rounded 1.2 cm of its row and not at the raw 700 twips, so a
        // reload puts it in the same place.
        QCOMPARE(p.rect("TTL", 1).Lateral, double(cm(1.2f)));
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
        QCOMPARE(p.campos().estadoCarga().ZUVDOCvOrdenTab, tab);
        // On a page with no fields the counter starts at 0 and the drop raises it to the index it
        // uses.
        QCOMPARE(p.campos().estadoCarga().ZUVDOCvCampoIndice, 1);

        // Above and left of the grab point: the page's corner.
        QVERIFY(p.diseno->DocumentoPAG_DragDrop(arrastre("TXTCT"), {100, 50}));
        // The grab point (300, 200) taken from (100, 50) is negative on both axes, so each is
        // raised to 0.
        QCOMPARE(a.campos.fila(2).MLateral, 0.0f);
        QCOMPARE(a.campos.fila(2).MSuperior, 0.0f);
        QCOMPARE(a.campos.fila(2).Campo, QString("cpo2"));
    }

    // What a new field of each kind starts with: its size in centimetres, format, size text,
    // default and configuration.
    void soltarCadaTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<float>("ancho");
        QTest::addColumn<float>("alto");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tamano");
        QTest::addColumn<QString>("predet");
        QTest::addColumn<QString>("config");
        const QString byte = "Byte (0 a 255)";
        QTest::newRow("TTULO") << "TTULO" << 8.f << 0.f << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("TTSEP") << "TTSEP" << 8.f << 3.f << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("TXTCT") << "TXTCT" << 8.f << 1.f << ""
                               << "50"
                               << ""
                               << "";
        QTest::newRow("TXTAM") << "TXTAM" << 8.f << 3.f << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("NUMER") << "NUMER" << 4.f << 1.f << "" << byte << "0"
                               << "";
        QTest::newRow("NUMIN") << "NUMIN" << 5.f << 1.f << "" << byte << "0"
                               << "INC:1;MIN:0;MAX:255";
        QTest::newRow("LSTDO") << "LSTDO" << 8.f << 1.f << ""
                               << ""
                               << ""
                               << "Ítem 1;Ítem 2;Ítem 3;Más...";
        // The two query kinds start with a sample whose names are still in angle brackets. It is a
        // guide for the designer and must not be run.
        QTest::newRow("LSTBD") << "LSTBD" << 8.f << 1.f << ""
                               << ""
                               << ""
                               << "SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Filtrar> = "
                                  "`<Valor Filtrado>`;ZUV DATOS/ZUV REFERENCIA";
        QTest::newRow("OSINO") << "OSINO" << 3.f << 1.f << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("FECHA") << "FECHA" << 6.5f << 1.f << "dd/MM/yyyy"
                               << ""
                               << ""
                               << "";
        QTest::newRow("IMGEN") << "IMGEN" << 8.f << 5.f << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("BUSBD") << "BUSBD" << 8.f << 1.f << ""
                               << ""
                               << ""
                               << "SELECT <Campo Mostrar> FROM <Tabla> WHERE <Campo Buscar> LIKE "
                                  "`%<Valor a Buscar>%`;ZUV DATOS/ZUV REFERENCIA";
        QTest::newRow("CPOCA") << "CPOCA" << 4.f << 1.f << ""
                               << ""
                               << "0"
                               << "";
    }

    void soltarCadaTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(float, ancho);
        QFETCH(float, alto);
        QFETCH(QString, formato);
        QFETCH(QString, tamano);
        QFETCH(QString, predet);
        QFETCH(QString, config);
        AnfitrionPrueba a;
        Pagina p(a);
        int consultas = 0;
        // Counts the queries and answers each with an empty result, so that one sent by mistake is
        // noticed without reaching a store.
        p.campos().listas().fijarConsultor(
            [&consultas](const QString &, const QString &, const QString &, int) {
                ++consultas;
                return data::ResultadoBd();
            });
        paginaNueva(*p);
        QVERIFY(p.diseno->DocumentoPAG_DragDrop(arrastre(tipo), {2000, 1500}));
        const CampoRegistro r = a.campos.fila(1);
        QCOMPARE(r.Titulo, structures::descriptorCampo(tipo)->titulo());
        QCOMPARE(r.TAncho, ancho);
        QCOMPARE(r.TAlto, alto);
        QCOMPARE(r.Formato, formato);
        QCOMPARE(r.Tamano, tamano);
        QCOMPARE(r.DatosPREDET, predet);
        QCOMPARE(r.DatosCONFIG, config);
        QVERIFY(r.Requerido && r.Activo);
        QCOMPARE(p.rect("TTL", 1).Ancho, double(cm(ancho)));
        // The second part of the tag is the kind's code, which proves that the control was built
        // as that kind and not only that the row says so.
        QCOMPARE(p->campo(1).tituloTag.section("¶", 1, 1), tipo);
        QCOMPARE(consultas, 0);
        // The sample query is not run, so the list shows the plain error text with no reason after
        // it.
        if (tipo == "LSTBD")
            QCOMPARE(p->campo(1).listaTag, documents::kErrorLista);
    }

    void soltarSoloAlCrear_data()
    {
        // The host's state: 1 is a structure being created, the only one that takes drops; 2 is a
        // stored one and 0 none. Each row spoils one condition and leaves the rest as they should
        // be.
        QTest::addColumn<int>("proceso");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QByteArray>("datos");
        // The drag's data is four lines: kind, title, and the grab point's two coordinates in
        // twips.
        QTest::newRow("guardada") << 2 << "application/x-clinara-tipo-campo"
                                  << QByteArray("TXTCT\nTexto corto\n300\n200");
        QTest::newRow("nada abierto") << 0 << "application/x-clinara-tipo-campo"
                                      << QByteArray("TXTCT\nTexto corto\n300\n200");
        QTest::newRow("texto") << 1 << "text/plain" << QByteArray("TXTCT");
        QTest::newRow("archivo") << 1 << "text/uri-list" << QByteArray("file:///tmp/x.png");
        QTest::newRow("tipo desconocido") << 1 << "application/x-clinara-tipo-campo"
                                          << QByteArray("XXXXX\nTexto corto\n300\n200");
        // The kind is known but the title is not its own. It is refused, so text from another
        // program never becomes a field's title.
        QTest::newRow("título ajeno") << 1 << "application/x-clinara-tipo-campo"
                                      << QByteArray("TXTCT\n<b>Otro</b>\n300\n200");
        QTest::newRow("agarre fuera")
            << 1 << "application/x-clinara-tipo-campo" << QByteArray("TXTCT\nTexto corto\n-5\n200");
    }

    void soltarSoloAlCrear()
    {
        QFETCH(int, proceso);
        QFETCH(QString, formato);
        QFETCH(QByteArray, datos);
        AnfitrionPrueba a;
        a.proceso = proceso;
        Pagina p(a);
        paginaNueva(*p);
        const int alto = p->altoTwips();
        // soltar deletes this object, so it is not freed here.
        auto *m = new QMimeData;
        m->setData(formato, datos);
        // A refused drop leaves no trace: the event is not accepted, there is no row or control,
        // the height and the change mark stay, and no message appears.
        QVERIFY(!soltar(p.diseno, m, {1000, 700}));
        QCOMPARE(a.campos.filas(), 0);
        QCOMPARE(p->indices(), QList<int>{0});
        QCOMPARE(p->altoTwips(), alto);
        QVERIFY(!a.cambios);
        QVERIFY(m_clinica->plataforma()->textos().isEmpty());
    }

    void indiceTrasImportar()
    {
        // Run twice: with the name for the new index free, and with it taken in capitals.
        for (const bool ocupado : {false, true}) {
            AnfitrionPrueba a;
            a.cargar({campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1),
                      campoPrueba(ocupado ? "CPO6" : "cpoB", "TXTCT", 1, 4, 5, 1),
                      campoPrueba("cpoC", "NUMER", 1, 6, 5, 1),
                      campoPrueba("cpoD", "OSINO", 1, 8, 5, 1)});
            Pagina p(a);
            p->proModulo_Documento_LoadLST(0);
            QVERIFY(p.diseno->DocumentoPAG_DragDrop(arrastre("FECHA"), {1000, 700}));
            QCOMPARE(a.campos.filas(), 5);
            // Loading four rows leaves the counter at 5 and the drop raises it before use, so the
            // fifth row gets index 6. The index and the row number differ from here on.
            QCOMPARE(a.campos.fila(5).objINDX, 6);
            // Names are compared without regard to case, so "CPO6" blocks "cpo6" and the next
            // number is tried. Only the name moves on; the index remains 6.
            QCOMPARE(a.campos.fila(5).Campo, QString(ocupado ? "cpo7" : "cpo6"));
            QVERIFY(p.control("FCH", 6));
        }
    }

    void limiteDeCampos()
    {
        AnfitrionPrueba a;
        QVector<CampoRegistro> filas;
        // All inactive, which keeps the page empty and quick to build. They count towards the
        // limit all the same.
        for (int i = 1; i <= structures::kMaximoCampos; ++i)
            filas << campoPrueba(QString("c%1").arg(i), "TTULO", 1, 1, 5, 0, false);
        a.cargar(filas);
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // Refused with a message, unlike the drops of soltarSoloAlCrear, which are refused in
        // silence.
        QVERIFY(!p.diseno->DocumentoPAG_DragDrop(arrastre("TXTCT"), {1000, 700}));
        QCOMPARE(a.campos.filas(), structures::kMaximoCampos);
        QCOMPARE(p->indices(), QList<int>{0});
        QVERIFY(!a.cambios);
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"¡Upps lo siento!, un documento no puede tener más de 254 campos"});
    }

    // A drop high on a long page keeps the lower field inside it.
    void soltarArribaGuardaElCampoBajo()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoA", "TXTCT", 1, 20, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        const int alto = p->altoTwips();
        QVERIFY(p.diseno->DocumentoPAG_DragDrop(arrastre("TXTCT"), {1000, 700}));
        // The new field ends high on the page, so the height is still set by the one at 20 cm.
        QCOMPARE(p->altoTwips(), alto);
        QVERIFY(p.rect("TXT", 1).abajo() < p->altoTwips());
    }

    // ---- selecting and moving ----------------------------------------------------------

    void cicloDeClics()
    {
        AnfitrionPrueba a;
        a.cargar(
            {campoPrueba("cpoA", "TXTCT", 1, 2, 5, 1), campoPrueba("cpoB", "TXTCT", 1, 5, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->show();
        QApplication::setActiveWindow(&*p);
        QVERIFY(QTest::qWaitForWindowActive(&*p));
        // Activation puts the focus into the first field, which the user did
        // not choose: nothing is selected.
        QTRY_VERIFY(p.control("TXT", 1)->hasFocus());
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 0);
        // Removes whatever the activation may have set, so that the cycle begins with nothing
        // selected.
        p->proDocumentoSEL_Quitar(false);
        QWidget *titulo = p.control("TTL", 1);
        // Activation may have closed menus already, so only the increase is checked.
        const int menus = a.menusCerrados;
        // Clicks on a title go round three states: the first selects, the second turns on moving
        // by keyboard and the third clears the selection.
        QTest::mouseClick(titulo, Qt::LeftButton);
        QVERIFY(p->seleccion().ZUVADMvSeleccion);
        QVERIFY(!p->seleccion().ZUVADMvSeleccionMover);
        QTRY_VERIFY(p.control("TXT", 1)->hasFocus());
        QVERIFY(a.menusCerrados > menus);
        // The frame has no border colour of its own until the move mode gives it one.
        QVERIFY(!p.diseno->DocumentoSEL_MCO()->property("BorderColor").isValid());

        QTest::mouseClick(titulo, Qt::LeftButton);
        QVERIFY(p->seleccion().ZUVADMvSeleccionMover);
        QCOMPARE(p.diseno->DocumentoSEL_MCO()->property("BorderColor").toLongLong(), 12632256);
        // The focus goes from the field's box to the frame, since arrows typed in the box would
        // only move its caret.
        QCOMPARE(a.enfoquesMarco, 1);

        QTest::mouseClick(titulo, Qt::LeftButton);
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
        QVERIFY(p.diseno->DocumentoSEL_MCO()->isHidden());
        // The bar with its buttons is hidden along with the frame; it belongs to the selection.
        QVERIFY(p.diseno->DocumentoSEL_BRR()->isHidden());

        // Another field is selected with the mode off; a page click clears it.
        QTest::mouseClick(titulo, Qt::LeftButton);
        QTest::mouseClick(titulo, Qt::LeftButton);
        // The mode belongs to the field it was turned on for, so choosing another starts again at
        // the first state.
        QTest::mouseClick(p.control("TTL", 2), Qt::LeftButton);
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 2);
        QVERIFY(!p->seleccion().ZUVADMvSeleccionMover);
        const int enfoques = a.enfoquesMarco;
        // The bottom left corner of the page, where neither field reaches.
        QTest::mouseClick(&p.campos(), Qt::LeftButton, {}, QPoint(5, p.campos().height() - 5));
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
        QCOMPARE(a.enfoquesMarco, enfoques + 1);
        // The surround: the same without moving the focus.
        QTest::mouseClick(p.control("TTL", 2), Qt::LeftButton);
        p->DocumentoFRM_Click();
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
        QCOMPARE(a.enfoquesMarco, enfoques + 1);
    }

    void flechas_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<float>("lateral");
        QTest::addColumn<float>("ancho");
        QTest::addColumn<float>("alto");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("columna");
        QTest::addColumn<float>("esperado");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        // A plain arrow moves the field a tenth of a centimetre.
        QTest::newRow("derecha") << "TXTCT" << 2.3f << 5.f << 1.f << int(Qt::Key_Right) << 0
                                 << int(ColCampos::MLateral) << 2.4f;
        // With Ctrl the step is three tenths.
        QTest::newRow("ctrl derecha") << "TXTCT" << 2.3f << 5.f << 1.f << int(Qt::Key_Right) << ctrl
                                      << int(ColCampos::MLateral) << 2.6f;
        // 11.8 + 0.3 would be 12.1, and with 8 cm of width the field would pass 20 cm. It stops at
        // 12, where it just fits.
        QTest::newRow("ctrl derecha al borde")
            << "TXTCT" << 11.8f << 8.f << 1.f << int(Qt::Key_Right) << ctrl
            << int(ColCampos::MLateral) << 12.0f;
        // The arrows go no lower than 0.1, so from 0, which a drop can give, the field moves away
        // from the edge.
        QTest::newRow("izquierda en cero") << "TXTCT" << 0.f << 5.f << 1.f << int(Qt::Key_Left) << 0
                                           << int(ColCampos::MLateral) << 0.1f;
        QTest::newRow("arriba en cero") << "TXTCT" << 0.f << 5.f << 1.f << int(Qt::Key_Up) << 0
                                        << int(ColCampos::MSuperior) << 0.1f;
        // Shift changes the size. Up makes the field lower, but 0.8 is the least it gives, so a
        // title of height 0 grows.
        QTest::newRow("mayúsculas arriba, título sin alto")
            << "TTULO" << 1.f << 5.f << 0.f << int(Qt::Key_Up) << shift << int(ColCampos::TAlto)
            << 0.8f;
        // Already at the least width, which stays as it is.
        QTest::newRow("mayúsculas izquierda, lo más estrecho")
            << "TXTCT" << 1.f << 0.9f << 1.f << int(Qt::Key_Left) << shift << int(ColCampos::TAncho)
            << 0.9f;
        QTest::newRow("mayúsculas derecha") << "TXTCT" << 1.f << 5.f << 1.f << int(Qt::Key_Right)
                                            << shift << int(ColCampos::TAncho) << 5.1f;
        // 10 cm from the left and 10 wide reach the limit of 20, so the field cannot widen.
        QTest::newRow("mayúsculas derecha en el borde")
            << "TXTCT" << 10.f << 10.f << 1.f << int(Qt::Key_Right) << shift
            << int(ColCampos::TAncho) << 10.f;
        // Both keys together count as neither: the field moves by the plain tenth and keeps its
        // size.
        QTest::newRow("ctrl mayúsculas derecha")
            << "TXTCT" << 2.3f << 5.f << 1.f << int(Qt::Key_Right) << (ctrl | shift)
            << int(ColCampos::MLateral) << 2.4f;
        QTest::newRow("abajo") << "TXTCT" << 1.f << 5.f << 1.f << int(Qt::Key_Down) << 0
                               << int(ColCampos::MSuperior) << 0.1f;
    }

    void flechas()
    {
        QFETCH(QString, tipo);
        QFETCH(float, lateral);
        QFETCH(float, ancho);
        QFETCH(float, alto);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, columna);
        QFETCH(float, esperado);
        AnfitrionPrueba a;
        // The top is always 0, so the rows that move the field up or down start from there.
        a.cargar({campoPrueba("cpoA", tipo, lateral, 0, ancho, alto)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // The first call selects the field, as a first click does, and the arrow that follows must
        // change nothing in its row.
        p.diseno->proDocumentoSEL_Alternar(1);
        // Only in keyboard-move mode.
        const CampoRegistro antes = a.campos.fila(1);
        p->teclaFlecha(tecla, Qt::KeyboardModifiers(modificadores));
        QCOMPARE(a.campos.fila(1), antes);
        // The second call turns on the move mode, after which the same key takes effect.
        p.diseno->proDocumentoSEL_Alternar(1);
        QVERIFY(p->seleccion().ZUVADMvSeleccionMover);
        p->teclaFlecha(tecla, Qt::KeyboardModifiers(modificadores));
        QCOMPARE(a.campos.celda(1, columna).toFloat(), esperado);
    }

    // With the configuration panel shown the value goes into its input instead.
    void flechaConElPanel()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoA", "TXTCT", 2.3f, 1, 5, 1)});
        a.configuracion = true;
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // Called twice to reach the move mode.
        p.diseno->proDocumentoSEL_Alternar(1);
        p.diseno->proDocumentoSEL_Alternar(1);
        p->teclaFlecha(Qt::Key_Right, Qt::NoModifier);
        // The action and the value go to the panel as text in the program's number format. The row
        // keeps 2.3, because this host only notes the call and it is the panel's input that would
        // apply it.
        QCOMPARE(a.geometriaPanel, QStringList{"MoverL " + core::Format(2.4)});
        QCOMPARE(a.campos.fila(1).MLateral, 2.3f);
    }

    void barraDeSeleccion()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoA", "TXTCT", 2, 3, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p.diseno->proDocumentoSEL_Alternar(1);
        QFrame *barra = p.diseno->DocumentoSEL_BRR();
        QVERIFY(barra->isVisibleTo(&p.campos()));
        const RectTwips s = p.diseno->rectSeleccion();
        // The widget stands on whole pixels, so the expected rectangle is turned into pixels and
        // back before comparing. The bar is 780 twips wide and ends 15 inside the frame's right
        // edge, since 795 - 780 = 15.
        QCOMPARE(ui::Twips::dePixeles(barra->geometry()),
                 ui::Twips::dePixeles(ui::Twips::aPixeles(
                     QRectF(s.Lateral + s.Ancho - 795, s.Superior + 15, 780, 330))));
        QCOMPARE(barra->palette().color(QPalette::Window), ui::vbColor(14737632));
        ui::BotonPlano *configuracion = p.diseno->DocumentoSEL_BTN(1);
        ui::BotonPlano *eliminar = p.diseno->DocumentoSEL_BTN(2);
        QCOMPARE(configuracion->toolTip(), QString("Configuración"));
        QCOMPARE(eliminar->toolTip(), QString("Eliminar"));
        QCOMPARE(configuracion->colorFondoEncima(), ui::vbColor(8421504));
        QCOMPARE(eliminar->colorFondoEncima(), ui::vbColor(5987062));
        QCOMPARE(eliminar->colorFondo(), ui::vbColor(15790320));
        // The bar follows a move.
        p->proDocumentoSEL_Mover("MoverL", 4);
        // The frame's left, 4 cm less 30, then its width, 5 cm and 60, and back by the 795 of the
        // bar.
        QCOMPARE(ui::Twips::dePixeles(barra->x()),
                 ui::Twips::dePixeles(ui::Twips::aPixeles(cm(4) - 30 + cm(5) + 60 - 795)));

        eliminar->click();
        // The button asks the host to delete and removes nothing from the page itself.
        QCOMPARE(a.eliminados, QStringList{"1 TXTCT 1"});
        configuracion->click();
        QCOMPARE(a.configuracionPulsada, 1);
        // Shown already, or not to be opened: nothing.
        a.configuracion = true;
        configuracion->click();
        a.configuracion = false;
        // The last case: the panel is hidden, but the host does not allow it to be opened.
        a.configuracionHabilitada = false;
        configuracion->click();
        QCOMPARE(a.configuracionPulsada, 1);
    }

    // ---- field events inside the window -------------------------------------------------

    void eventosEnLaVentana()
    {
        QVERIFY(panelesprueba::empezar(*m_clinica));
        structures::APLwDocumentosAdmin w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        structures::CampoRegistro calculo = panelesprueba::fila(4, "cpoD", "CPOCA");
        // The formula reads the text field, which has digits typed into it further down.
        calculo.DatosCONFIG = "[cpoC]+1";
        panelesprueba::nueva(w, {panelesprueba::fila(1, "cpoA", "OSINO"),
                                 panelesprueba::fila(2, "cpoB", "IMGEN"),
                                 panelesprueba::fila(3, "cpoC", "TXTCT"), calculo});
        auto *p = qobject_cast<PaginaDisenoCampos *>(w.DocumentoPAG());
        auto control = [p](const char *arreglo, int i) {
            return p->DocumentoPAG().control(QString("DocumentoOBJ_") + arreglo, i);
        };
        // The date stamp's title does nothing.
        QTest::mouseClick(control("TTL", 0), Qt::LeftButton);
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
        // A picture click selects it; further clicks change nothing.
        for (int i = 0; i < 3; ++i) {
            // A title would go through its three states with three clicks; a picture stays at the
            // first.
            QTest::mouseClick(control("IMG", 2), Qt::LeftButton);
            QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 2);
            QVERIFY(!p->seleccion().ZUVADMvSeleccionMover);
        }
        // A tick toggles the value and picture, and neither selects nor marks.
        w.proFormDatos_MarcarCambios(false);
        auto *si = qobject_cast<QLabel *>(control("OSN", 1));
        // The picture is compared by its pixels, because the tick is drawn and has no text to
        // read.
        const QImage antes = si->pixmap().toImage();
        QTest::mouseClick(si, Qt::LeftButton);
        QCOMPARE(p->campo(1).valorTag, QString("SI"));
        QVERIFY(si->pixmap().toImage() != antes);
        QTest::mouseClick(si, Qt::LeftButton);
        QCOMPARE(p->campo(1).valorTag, QString());
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 2);
        // The tick changes a value, yet no template is open for it to belong to.
        QVERIFY(!w.ZUVADMvPlantillaCambios());

        // Typing marks the template only while one is open; a click into the
        // field's box selects the field.
        QTest::mouseClick(control("TXT", 3), Qt::LeftButton);
        // The click gives the box the focus and the selection follows from that, so it is waited
        // for.
        QTRY_COMPARE(p->seleccion().ZUVADMvSeleccionIndice, 3);
        QTest::keyClicks(control("TXT", 3), "4");
        QVERIFY(!w.ZUVADMvPlantillaCambios());
        // Starts a template; from here on typing counts as a change to it. The "4" typed before
        // stays on the page.
        w.proPanelPlantillas_Nueva();
        QTest::keyClicks(control("TXT", 3), "1");
        QVERIFY(w.ZUVADMvPlantillaCambios());

        // "=" computes and neither marks nor selects.
        w.fijarPlantillaCambios(false);
        QTest::mouseClick(control("CALbtn", 4), Qt::LeftButton);
        // The box holds "4" and "1" typed one after the other, and 41 + 1 = 42.
        QCOMPARE(p->campo(4).valorTexto, QString("42"));
        QCOMPARE(p->seleccion().ZUVADMvSeleccionIndice, 3);
        QVERIFY(!w.ZUVADMvPlantillaCambios());

        // A picture double-click only answers.
        m_clinica->plataforma()->mensajes.clear();
        QTest::mouseDClick(control("IMG", 2), Qt::LeftButton);
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"Se abre cuadro de dialogo para buscar y agregar una imagen. Sin "
                             "embargo ésta función no está disponible mientras se diseña un "
                             "documento"});
        // No picture was loaded by the double-click.
        QCOMPARE(p->campo(2).valorTag, QString());
    }

    // A yes/no ticked on a new structure is stored as its default.
    void siMarcadoLlegaALaEstructura()
    {
        QVERIFY(panelesprueba::empezar(*m_clinica));
        structures::APLwDocumentosAdmin w;
        panelesprueba::nueva(w, {panelesprueba::fila(1, "cpoA", "OSINO")});
        // A structure needs its title and its document name before it can be saved.
        w.findChild<QLineEdit *>("ItemText(1)")->setText("Consulta");
        w.findChild<QLineEdit *>("ItemText(2)")->setText("DocumentoTic");
        QTest::mouseClick(w.findChild<QLabel *>("DocumentoOBJ_OSN(1)"), Qt::LeftButton);
        // Saving asks for confirmation, so the answer has to be waiting before the call.
        m_clinica->plataforma()->respuestas.enqueue(ui::Respuesta::Si);
        QVERIFY(w.proFormDatos_Guardar());
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(), "SELECT Datos FROM EstructuraDocumentosD WHERE Documento = ?",
            {"DocumentoTic"});
        QVERIFY(r.ok && r.filas.size() == 1);
        // The ticked value stands between the marks of the stored row, which shows that it was
        // read from the page at saving.
        QCOMPARE(r.filas.first().value(0).toString(), QString("ZUV5¶SI¶"));
        {
            // Saving created a table for the document, which would stay in the shared clinic. Its
            // name is looked for without regard to case, since a store may keep it in another one.
            data::Conexion c(m_clinica->cadenaDatos());
            for (const QString &t : c.db().tables())
                if (t.compare("DocumentoTic", Qt::CaseInsensitive) == 0)
                    QVERIFY(c.ejecutar("DROP TABLE " + c.identificador(t)).ok);
        }
    }

    void formulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("valor");
        // The text field holds "3" and counts as a number here, so "+" adds and does not join.
        QTest::newRow("número y texto") << "[cpo1]+[cpo2]"
                                        << ""
                                        << "5" << 5.0;
        // The backslash, doubled only for C++, is whole division: 7 by 2 gives 3 and the remainder
        // is dropped.
        QTest::newRow("división entera") << "7\\2"
                                         << ""
                                         << "3" << 3.0;
        // The power comes first: 8, then times 2.
        QTest::newRow("potencia") << "2^3*2"
                                  << ""
                                  << "16" << 16.0;
        // The sign is applied after the power, so the result is -4 and not 4.
        QTest::newRow("signo") << "-2^2"
                               << ""
                               << "-4" << -4.0;
        // A date field without a value counts as 0.
        QTest::newRow("fecha vacía") << "[Fecha]+1"
                                     << ""
                                     << "1" << 1.0;
        // c1 is 1, c2 adds 1 and c3 another, so 3 × 10 is 30. All three hold 0 on the page, so the
        // formula must work them out and not read what they show.
        QTest::newRow("cadena") << "[c3]*10"
                                << ""
                                << "30" << 30.0;
        // 2 - 2 is 0, and zero is shown as a plain "0" even under a format with decimals.
        QTest::newRow("cero") << "[cpo1]-2"
                              << "0.00"
                              << "0" << 0.0;
        // Errors keep the last result.
        QTest::newRow("campo que no existe") << "[cpo9]+1"
                                             << ""
                                             << "ERR" << 7.0;
        QTest::newRow("nombre con espacio") << "[a b]+1"
                                            << ""
                                            << "ERR" << 7.0;
        QTest::newRow("texto") << "[cpoT]+1"
                               << ""
                               << "ERR" << 7.0;
        QTest::newRow("sintaxis") << "2**3"
                                  << ""
                                  << "ERR" << 7.0;
    }

    void formulas()
    {
        QFETCH(QString, formula);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QFETCH(double, valor);
        AnfitrionPrueba a;
        // The default "7" is the last result, the one a failed formula must leave in place.
        CampoRegistro calculo =
            campoPrueba("cpoX", "CPOCA", 1, 20, 5, 1, true, false, "7", formula);
        calculo.Formato = formato;
        // The formula's field is the eighth row, so its button and box are looked up with index 8.
        a.cargar({campoPrueba("cpo1", "NUMER", 1, 2, 5, 1, true, false, "2"),
                  campoPrueba("cpo2", "TXTCT", 1, 4, 5, 1, true, false, "3"),
                  campoPrueba("Fecha", "FECHA", 1, 6, 5, 1),
                  campoPrueba("cpoT", "TXTCT", 1, 8, 5, 1, true, false, "abc"),
                  campoPrueba("c1", "CPOCA", 1, 10, 5, 1, true, false, "0", "1"),
                  campoPrueba("c2", "CPOCA", 1, 12, 5, 1, true, false, "0", "[c1]+1"),
                  campoPrueba("c3", "CPOCA", 1, 14, 5, 1, true, false, "0", "[c2]+1"), calculo});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        m_clinica->plataforma()->mensajes.clear();
        QTest::mouseClick(p.control("CALbtn", 8), Qt::LeftButton);
        QCOMPARE(p.control<QLineEdit>("CAL", 8)->text(), texto);
        double retenido = 0;
        // The value held is read apart from the text: after a failure the box shows "ERR" while
        // the 7 is still behind it.
        QVERIFY(controles::valorNumero(p.control("CAL", 8), &retenido));
        QCOMPARE(retenido, valor);
        const bool error = texto == "ERR";
        // The outline changes colour on an error and keeps its usual one on success.
        QCOMPARE(p.control("MCO", 8)->palette().color(QPalette::WindowText),
                 ui::vbColor(error ? 5987062 : 14737632));
        // A failure is told once; a good result says nothing.
        QCOMPARE(m_clinica->plataforma()->textos().size(), error ? 1 : 0);
        QVERIFY(!p->seleccion().ZUVADMvSeleccion);
    }

    void formulaVacia()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoX", "CPOCA", 1, 2, 5, 1, true, false, "4")});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        m_clinica->plataforma()->mensajes.clear();
        // With no formula the button only gives a message. The value stays, and "ERR" is not
        // shown, because nothing failed to compute.
        QTest::mouseClick(p.control("CALbtn", 1), Qt::LeftButton);
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"Lo siento, al parecer no hay cálculo a realizar. Por favor revise "
                             "la configuración del campo"});
        QCOMPARE(p.control<QLineEdit>("CAL", 1)->text(), QString("4"));
    }

    // "=" on a field whose formula reads itself: said of that one field.
    void formulaQueSeLeeASiMisma()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpo1", "CPOCA", 1, 2, 5, 1, true, false, "3", "[cpo1]+1")});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        m_clinica->plataforma()->mensajes.clear();
        QTest::mouseClick(p.control("CALbtn", 1), Qt::LeftButton);
        // A reference to the platform's own list, so it shows the messages that the click has just
        // added.
        const auto &m = m_clinica->plataforma()->mensajes;
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).mensaje.texto, QString("El campo calculado se lee a sí mismo: cpo1"));
        QCOMPARE(m.at(0).mensaje.titulo, QString("Título cpo1"));
        // The message comes under the title of the field, and the box shows the error as for other
        // formulas.
        QCOMPARE(p.control<QLineEdit>("CAL", 1)->text(), QString("ERR"));
    }

    // "=" on a field whose formula reads itself back through another: the
    // evaluator's message under the field's title; only that field shows ERR.
    void formulasQueSeLeenEntreSi()
    {
        AnfitrionPrueba a;
        // cpo1 and cpo2 read each other; cpo3 reads cpo1 and is itself outside the circle.
        a.cargar({campoPrueba("cpo1", "CPOCA", 1, 2, 5, 1, true, false, "3", "[cpo2]+1"),
                  campoPrueba("cpo2", "CPOCA", 1, 4, 5, 1, true, false, "4", "[cpo1]+1"),
                  campoPrueba("cpo3", "CPOCA", 1, 6, 5, 1, true, false, "0", "[cpo1]*2")});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        // Taken after the load, so that only what the clicks write to the log is compared.
        const int lineas = lineasRegistro();
        // The other box's text before the click, to see that it is not touched.
        const QString otro = p.control<QLineEdit>("CAL", 1)->text();
        m_clinica->plataforma()->mensajes.clear();
        QTest::mouseClick(p.control("CALbtn", 2), Qt::LeftButton);
        const auto &m = m_clinica->plataforma()->mensajes;
        QCOMPARE(m.size(), 1);
        // The fields are named as cpo1, cpo2 although the button pressed was that of cpo2; the
        // title says which one was being computed.
        QCOMPARE(m.at(0).mensaje.texto,
                 QString("Los campos calculados se leen entre sí: cpo1, cpo2"));
        QCOMPARE(m.at(0).mensaje.titulo, QString("Título cpo2"));
        QCOMPARE(m.at(0).mensaje.icono, ui::IconoMensaje::Critico);
        QCOMPARE(p.control<QLineEdit>("CAL", 2)->text(), QString("ERR"));
        QCOMPARE(p.control("MCO", 2)->palette().color(QPalette::WindowText), ui::vbColor(5987062));
        QCOMPARE(p.control<QLineEdit>("CAL", 1)->text(), otro);
        QCOMPARE(p.control("MCO", 1)->palette().color(QPalette::WindowText), ui::vbColor(14737632));
        double retenido = 0;
        QVERIFY(controles::valorNumero(p.control("CAL", 2), &retenido));
        // The default 4 of cpo2 is still held behind the "ERR".
        QCOMPARE(retenido, 4.0);
        // A field that reads the cycle is told too.
        m_clinica->plataforma()->mensajes.clear();
        QTest::mouseClick(p.control("CALbtn", 3), Qt::LeftButton);
        // m refers to the list itself, which was cleared above, so this counts the new message
        // alone.
        QCOMPARE(m.size(), 1);
        QCOMPARE(m.at(0).mensaje.titulo, QString("Título cpo3"));
        // A faulty formula is the designer's to mend: it is shown but not logged, and does not
        // mark the structure as changed.
        QCOMPARE(lineasRegistro(), lineas);
        QVERIFY(!a.ZUVADMvFormDatosCambios());
    }

    // A digit is taken while the number stays within its size, whatever
    // the length of its formatted text, which shows whole once the caret
    // leaves; a digit past the size is refused.
    void numeroQueNoCabe()
    {
        AnfitrionPrueba a;
        // Two fields of the same size, one with a format of two decimals and one without, to keep
        // the two rules apart.
        CampoRegistro r = campoPrueba("cpoN", "NUMER", 1, 2, 5, 1, true, false, "0");
        r.Tamano = "Byte (0 a 255)";
        r.Formato = "0.00";
        CampoRegistro sinFormato = r;
        sinFormato.Campo = "cpoM";
        sinFormato.Formato.clear();
        a.cargar({r, sinFormato});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        auto *caja = p.control<QLineEdit>("NUM", 1);
        caja->setFocus();
        QTRY_VERIFY(caja->hasFocus());
        // The whole text is selected, so the digit replaces the "0" and does not follow it.
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_5);
        // While the caret is in the box the text is as typed; the format is applied on leaving.
        QCOMPARE(caja->text(), QString("5"));
        double valor = -1;
        QVERIFY(controles::valorNumero(caja, &valor));
        QCOMPARE(valor, 5.0);
        caja->clearFocus();
        QCOMPARE(caja->text(), QString("5,00"));
        // Without the format the size still sets the range.
        auto *otra = p.control<QLineEdit>("NUM", 2);
        otra->selectAll();
        QTest::keyClicks(otra, "256");
        // 25 is within 255 but 256 is not, so the last digit is refused and the first two stay.
        QCOMPARE(otra->text(), QString("25"));
        QVERIFY(controles::valorNumero(otra, &valor));
        QCOMPARE(valor, 25.0);
    }

    void decimalTecleado_data()
    {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("predeterminado");
        // A "." before exactly three digits groups thousands; any other is
        // the decimal point, as "," is. The design page keeps the whole
        // number an entry would store, halves to the even one: the default
        // and the template value are that one.
        const struct {
            const char *tecleado;
            const char *conDecimales; // shown under "#.##0,00"
            const char *entero;       // shown under "#.##0"
            const char *predeterminado;
        } casos[] = {
            {"12.5", "12,00", "12", "12"},
            {"13.5", "14,00", "14", "14"},
            {"37.5", "38,00", "38", "38"},
            {"12.4", "12,00", "12", "12"},
            {"0.25", "0", "0", "0"},
            {"1.500", "1.500,00", "1.500", "1500"},
            {"1.234.567", "1.234.567,00", "1.234.567", "1234567"},
            {"1.2345", "1,00", "1", "1"},
            {"1234", "1.234,00", "1.234", "1234"},
            {"12,5", "12,00", "12", "12"},
            {"37,5", "38,00", "38", "38"},
            {"1.500,5", "1.500,00", "1.500", "1500"},
        };
        // Each text runs under two formats, one with decimals and one with thousands alone. They
        // change what is shown and never what is kept: "37.5" is kept as 38 in both, and "12.5" as
        // 12, the even neighbour.
        for (const auto &c : casos) {
            QTest::addRow("%s con decimales", c.tecleado)
                << "#.##0,00" << c.tecleado << c.conDecimales << c.predeterminado;
            QTest::addRow("%s en miles", c.tecleado)
                << "#,##0" << c.tecleado << c.entero << c.predeterminado;
        }
    }

    // Typed with the keys into a shown design page: the value the field
    // keeps, the text it shows once the caret leaves, the default it gives
    // the grid; and, back in the box, the text it is edited as reads the
    // same value again.
    void decimalTecleado()
    {
        QFETCH(QString, formato);
        QFETCH(QString, tecleado);
        QFETCH(QString, mostrado);
        QFETCH(QString, predeterminado);
        AnfitrionPrueba a;
        CampoRegistro r = campoPrueba("cpoN", "NUMER", 1, 2, 5, 1, true, false, "0");
        // A size with a wide range, so that 1234567 fits and the rounding is all that can change
        // the value.
        r.Tamano = "Largo (-2.147.483.648 a 2.147.483.647)";
        r.Formato = formato;
        // The second field gives the Tab key somewhere to take the caret.
        a.cargar({r, campoPrueba("cpoT", "TXTCT", 1, 4, 5, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        p->resize(900, 500);
        p->show();
        QVERIFY(QTest::qWaitForWindowActive(&*p));
        auto *caja = p.control<QLineEdit>("NUM", 1);
        QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
        QTRY_VERIFY(caja->hasFocus());
        // Selects the old value with the keyboard, so that the first key typed replaces it.
        QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(caja, tecleado);
        // Nothing is changed or dropped while typing, not even a "." that will turn out to group
        // thousands.
        QCOMPARE(caja->text(), tecleado);
        QTest::keyClick(caja, Qt::Key_Tab);
        QTRY_VERIFY(!caja->hasFocus());
        QCOMPARE(caja->text(), mostrado);
        double valor = -1;
        QVERIFY(controles::valorNumero(caja, &valor));
        // Reads the page as saving would, so the default comes from the value held and not from
        // the formatted text.
        proPanelCampos_LeerPagina(*p, a.PanelCamposLST());
        QCOMPARE(a.PanelCamposLST().celda(1, ColCampos::DatosPREDET).toString(), predeterminado);
        // Back in the box the value is edited as typed; its last character
        // typed again reads the same value.
        QTest::mouseClick(caja, Qt::LeftButton, {}, caja->rect().center());
        QTRY_VERIFY(caja->hasFocus());
        // On return the box shows the kept number without grouping: "1.234.567" is edited as
        // "1234567", so no "." is left to be read in a second way.
        const QString edicion = QString(predeterminado);
        QCOMPARE(caja->text(), edicion);
        QTest::keyClick(caja, Qt::Key_End);
        // Taking away the last digit and typing it again forces the text to be read anew; an
        // unchanged text might not be.
        QTest::keyClick(caja, Qt::Key_Backspace);
        QTest::keyClicks(caja, edicion.right(1));
        QCOMPARE(caja->text(), edicion);
        QTest::keyClick(caja, Qt::Key_Tab);
        QTRY_VERIFY(!caja->hasFocus());
        QCOMPARE(caja->text(), mostrado);
        double otraVez = -1;
        QVERIFY(controles::valorNumero(caja, &otraVez));
        QCOMPARE(otraVez, valor);
    }

    // Lists, searches and numbers on the design page inside the window.
    void listasBusquedasYNumerosEnLaVentana()
    {
        QVERIFY(panelesprueba::empezar(*m_clinica));
        structures::APLwDocumentosAdmin w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // A field one centimetre high, named after its index, with the configuration and default
        // given.
        auto fila = [](int i, const QString &tipo, const QString &config,
                       const QString &predet = QString()) {
            structures::CampoRegistro r = panelesprueba::fila(i, QString("cpo%1").arg(i), tipo);
            r.TAlto = 1;
            r.DatosCONFIG = config;
            r.DatosPREDET = predet;
            return r;
        };
        // Steps of 5 between 1 and 12, starting at 10: one step up would already pass the upper
        // limit.
        structures::CampoRegistro numero = fila(6, "NUMIN", "INC:5;MIN:1;MAX:12", "10");
        numero.Tamano = "Byte (0 a 255)";
        structures::CampoRegistro sinPasos = fila(7, "NUMER", "", "7");
        sinPasos.Tamano = "Byte (0 a 255)";
        panelesprueba::nueva(
            w, {fila(1, "LSTDO", "A;B;C"), fila(2, "LSTDO", ""), fila(3, "LSTDO", "1;2;3;4;5;6"),
                fila(4, "BUSBD",
                     "SELECT Nombre FROM T WHERE Nombre LIKE `%<Valor a Buscar>%`;ZUV Datos"),
                fila(5, "LSTDO", "A;B;C", "B"), numero, sinPasos});
        auto *p = qobject_cast<PaginaDisenoCampos *>(w.DocumentoPAG());
        PaginaCampos &pagina = p->DocumentoPAG();
        auto control = [&pagina](const char *arreglo, int i) {
            return pagina.control(QString("DocumentoOBJ_") + arreglo, i);
        };
        auto *listaFRM = ::control<QFrame>(pagina, "DocumentoLST_ListaFRM");
        auto *listaLST = ::control<QListWidget>(pagina, "DocumentoLST_ListaLST");
        // Read from whole pixels, so the expected heights go through the same rounding before they
        // are compared.
        auto altoLista = [listaFRM] { return ui::Twips::dePixeles(listaFRM->height()); };

        // Heights by the number of items.
        const QList<QPair<int, int>> alturas = {{1, 1110}, {2, 390}, {3, 2190}};
        for (const auto &[indice, alto] : alturas) {
            QTest::mouseClick(control("LSTbtn", indice), Qt::LeftButton);
            QVERIFY(listaFRM->isVisible());
            QCOMPARE(altoLista(), ui::Twips::dePixeles(ui::Twips::aPixeles(alto)));
            // Escape closes the list, and the next button then opens it anew.
            QTest::keyClick(listaLST, Qt::Key_Escape);
            QVERIFY(!listaFRM->isVisible());
        }
        // Enter right after opening takes nothing.
        QTest::mouseClick(control("LSTbtn", 1), Qt::LeftButton);
        QTest::keyClick(listaLST, Qt::Key_Return);
        QVERIFY(listaFRM->isVisible());
        // The list stays open and the box empty, because no item had been chosen yet.
        QCOMPARE(qobject_cast<QLineEdit *>(control("LST", 1))->text(), QString());
        QTest::keyClick(listaLST, Qt::Key_Escape);

        // A list holding a value only takes the focus on a click; a double-click opens it.
        QWidget *conValor = control("LST", 5);
        QTest::mouseClick(conValor, Qt::LeftButton);
        // The click selects the field through its focus, which may take a turn of the event loop.
        QTRY_COMPARE(p->seleccion().ZUVADMvSeleccionIndice, 5);
        QVERIFY(!listaFRM->isVisible());
        QTest::mouseDClick(conValor, Qt::LeftButton);
        QVERIFY(listaFRM->isVisible());
        QTest::keyClick(listaLST, Qt::Key_Escape);

        // A search: its list is the tallest; a taken result locks the box
        // until Backspace empties it.
        auto *busqueda = qobject_cast<QLineEdit *>(control("BBD", 4));
        busqueda->setFocus();
        // "un" is put into the query in place of its marked value, so LIKE finds "uno".
        QTest::keyClicks(busqueda, "un");
        QTest::keyClick(busqueda, Qt::Key_Return);
        QVERIFY(listaFRM->isVisible());
        // As tall as the list of six items, although the search found a single row.
        QCOMPARE(altoLista(), ui::Twips::dePixeles(ui::Twips::aPixeles(2190)));
        // Row 0 is the empty item, so the result is in row 1.
        listaLST->setCurrentRow(1);
        QTest::keyClick(listaLST, Qt::Key_Return);
        QCOMPARE(busqueda->text(), QString("uno"));
        QTest::keyClicks(busqueda, "x");
        // The box holds a chosen result, and typing must not turn it into something the store does
        // not have.
        QCOMPARE(busqueda->text(), QString("uno"));
        QTest::keyClick(busqueda, Qt::Key_Backspace);
        // One Backspace removes the whole result, not its last letter, and the box can be typed in
        // again.
        QCOMPARE(busqueda->text(), QString());
        QVERIFY(!busqueda->isReadOnly());
        m_clinica->plataforma()->mensajes.clear();
        QTest::keyClicks(busqueda, "zzz");
        QTest::keyClick(busqueda, Qt::Key_Return);
        // A search without results gives a message.
        QCOMPARE(m_clinica->plataforma()->textos(),
                 QStringList{"No se encontró la información buscada"});

        // Steps past a limit are refused whole.
        auto *caja = qobject_cast<QLineEdit *>(control("NUM", 6));
        double valor = 0;
        QTest::mouseClick(control("NUMup", 6), Qt::LeftButton);
        QVERIFY(controles::valorNumero(caja, &valor));
        // 10 + 5 is 15, over the limit of 12. The step is refused and the value is not moved up to
        // 12.
        QCOMPARE(valor, 10.0);
        // The first step goes from 10 to 5. The second would give 0, below the least of 1, and is
        // refused as well.
        QTest::mouseClick(control("NUMdw", 6), Qt::LeftButton);
        QTest::mouseClick(control("NUMdw", 6), Qt::LeftButton);
        QVERIFY(controles::valorNumero(caja, &valor));
        QCOMPARE(valor, 5.0);
        // Emptied and Backspace released: 0, shown once the caret leaves;
        // typed decimals make the whole number an entry would store.
        auto *otra = qobject_cast<QLineEdit *>(control("NUM", 7));
        otra->setFocus();
        otra->selectAll();
        QTest::keyClick(otra, Qt::Key_Backspace);
        // The box may stay empty while it is being edited, though the value held is already 0.
        QCOMPARE(otra->text(), QString());
        QVERIFY(controles::valorNumero(otra, &valor));
        QCOMPARE(valor, 0.0);
        otra->clearFocus();
        QCOMPARE(otra->text(), QString("0"));
        otra->setFocus();
        otra->selectAll();
        // 3.5 lies halfway and goes to the even 4. The box still shows what was typed.
        QTest::keyClicks(otra, "3.5");
        QVERIFY(controles::valorNumero(otra, &valor));
        QCOMPARE(valor, 4.0);
        // Letters and "-" are dropped.
        QTest::keyClicks(otra, "a-");
        QCOMPARE(otra->text(), QString("3.5"));
        QVERIFY(controles::valorNumero(otra, &valor));
        QCOMPARE(valor, 4.0);
    }

    void sinSeleccionNoMueve()
    {
        AnfitrionPrueba a;
        a.cargar({campoPrueba("cpoA", "TXTCT", 1, 2, 6, 1)});
        Pagina p(a);
        p->proModulo_Documento_LoadLST(0);
        const RectTwips antes = p.rect("TXT", 1);
        // With nothing selected there is no field to move, so the call must do nothing.
        p->proDocumentoSEL_Mover("MoverL", 5);
        QCOMPARE(p.rect("TXT", 1), antes);
        p->proDocumentoSEL_Seleccionar(1, false);
        // A field is selected now, but the action is not one of the four that exist.
        p->proDocumentoSEL_Mover("MoverX", 5);
        QCOMPARE(p.rect("TXT", 1), antes);
        // The grid and the change mark are checked as well, since a row changed without its
        // control would only be noticed on the next load.
        QCOMPARE(a.campos.celda(1, ColCampos::MLateral).toFloat(), 1.0f);
        QVERIFY(!a.cambios);
    }
};

// Creates a QApplication, which the widgets, the focus and the simulated input need.
QTEST_MAIN(TstPaginaDisenoCampos)
#include "tst_paginadisenocampos.moc"
