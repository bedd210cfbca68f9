/*
 * Offers good and broken picture files to each entry point that takes a picture, and checks what
 * the user is told and what is held afterwards. One data-driven test crosses the entry points with
 * the shared picture cases, writes each case's bytes to disk and hands the path to a single driver
 * function. That driver works the real windows by queueing dialog answers and clicking buttons,
 * then returns the held picture before and after as strings, so one set of checks fits them all.
 * The clinic, the session and the hosted patient form live for the whole run, so message lists,
 * session values and template files are reset before each row.
 */
#include "admin/APLwOpciones.h"
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "documents/PanelImagenes.h"
#include "editor/APLwDocumentos.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ImagenesMalas.h"
#include "patients/ModuloPrueba.h"
#include "patients/VentanaFalsa.h"
#include "ui/BotonPlano.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace
{

// Every road that takes a picture from a file the user chose (or a template
// they picked from the list).
enum class Camino { OpcionesFirma, OpcionesEncabezado, FotoPaciente, DesdeArchivo, DesdePlantilla };

// Compared with startsWith, since the file and the reader's reason may follow it. It must be
// decoded as UTF-8 because of its accented letter.
const char *const kNoAgregada = "Algo sucedió y no se pudo agregar la imagen seleccionada. ";

} // namespace

// QtTest needs this to carry the enum in a data column, and it has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Camino)

// A file that gives no picture (random bytes, an empty file, a JPEG cut
// short, a picture past the decode limit) gets the one picture refusal on
// every road that takes a picture from the user: one message, the program's
// sentence, the file and the picture reader's reason; never the
// unexpected-error window, and the picture the road held stays. A good
// picture is still taken.
class TstImagenElegida : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    QTemporaryDir m_dir;
    // Optional so that it can be built after the clinic and the session are ready and destroyed
    // before the clinic.
    std::optional<PacientesAlojados> m_pacientes;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    // The result ends in a slash, so callers append a file name directly.
    QString carpeta(const char *nombre) const { return m_dir.path() + "/" + nombre + "/"; }

    // A failed QVERIFY here returns from this helper only; the caller goes on, with the failure
    // recorded.
    void sesion()
    {
        // "Archivo/" and "Plantillas/" under the test's folder, as carpeta() names them.
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 5), m_dir.path()));
        data::Sesion &s = data::sesion();
        s.ZUVGLvCarpetaReferencias = carpeta("Referencias");
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvPermisoConfiguracionAcceso = true;
        s.ZUVGLvPermisoPacientesCrear = true;
        s.ZUVGLvPermisoPacientesEditar = true;
    }

    static bool activa(QWidget *w)
    {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // The picture the road holds after it was offered `ruta`: the tag of the
    // options' picture or of the photo, or the number of the entry's images.
    struct Resultado {
        QString antes;
        QString despues;
        // Left empty when the road broke off early, which is how the test tells "not reached" from
        // "refused".
        QString tomada; // what the road holds when it takes the picture
    };

    // Takes one road from opening its window to reading the result. Every early return leaves
    // `tomada` empty.
    Resultado recorrer(Camino camino, const QString &ruta)
    {
        Resultado r;
        switch (camino) {
        case Camino::OpcionesFirma:
        case Camino::OpcionesEncabezado: {
            const bool firma = camino == Camino::OpcionesFirma;
            admin::APLwOpciones w;
            if (!activa(&w) || !QTest::qWaitFor([&w] { return w.activado(); }))
                return r;
            auto *imagen = control<QLabel>(w, firma ? "ItemImageFirma" : "ItemImage1");
            r.antes = imagen->property(ui::kTag).toString();
            // The answer is queued before the click, because click() runs the button's handler
            // before it returns.
            plataforma().archivos.enqueue(ruta);
            control<ui::BotonPlano>(w, firma ? "BotonFirmaBuscar" : "BotonZUVInformeEncBuscar")
                ->click();
            r.despues = imagen->property(ui::kTag).toString();
            r.tomada = ruta;
            break;
        }
        case Camino::FotoPaciente: {
            // Process and change flag are cleared before a new patient is started, and again at
            // the end, because the same form serves every photo row.
            mod().fijarFormDatosProceso(0);
            mod().proPAC_FormDatos_Cambios(false);
            mod().proPAC_FormDatos_Nuevo();
            if (!activa(m_pacientes->ventana.raiz.get()))
                return r;
            r.antes = patients::FormularioPAC::tag(form().foto());
            plataforma().archivos.enqueue(ruta);
            form().fotoAgregar()->click();
            r.despues = patients::FormularioPAC::tag(form().foto());
            r.tomada = ruta;
            mod().fijarFormDatosProceso(0);
            mod().proPAC_FormDatos_Cambios(false);
            m_pacientes->ventana.raiz->hide();
            break;
        }
        case Camino::DesdeArchivo:
        case Camino::DesdePlantilla: {
            editor::APLwDocumentos *w =
                entrada_programa::abrirEditor(entrada_programa::parametrosEvolucion());
            if (!w)
                return r;
            auto *panel = control<documents::PanelImagenes>(*w, "PanelImagenes");
            r.antes = QString::number(panel->ZUVDOCvImagenesCant());
            control<ui::BotonPlano>(*w, "BotonAgregar")->click();
            if (camino == Camino::DesdeArchivo) {
                plataforma().variosArchivos.enqueue({ruta});
                control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 5)->click();
            } else {
                // No path is queued on this road: the file reaches the program only by lying in
                // the templates folder, which init() empties so that no earlier row's template can
                // be picked instead.
                control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 6)->click();
                auto *lista = control<ui::Rejilla>(*w, "BotonAgregarMenuImagLST");
                lista->setFilaSeleccionada(1);
                control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->click();
            }
            r.despues = QString::number(panel->ZUVDOCvImagenesCant());
            // The editor's panel is read as a count, so taking one picture into an entry without
            // images goes from "0" to "1", while a refusal leaves "0".
            r.tomada = "1";
            entrada_programa::cerrarEditores();
            break;
        }
        }
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        for (const char *c : {"Archivo", "Plantillas", "Referencias", "Elegidas"})
            QVERIFY(QDir().mkpath(carpeta(c)));
        QCOMPARE(entrada_programa::crearEvolucion(*m_clinica), QString());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        sesion();
        m_pacientes.emplace();
    }
    void cleanupTestCase()
    {
        // The patient form goes first, while the clinic it was set up on still exists.
        m_pacientes.reset();
        m_clinica.reset();
    }
    void init()
    {
        // Runs before every data row, so no row depends on session values changed by the one
        // before.
        sesion();
        plataforma().mensajes.clear();
        // The list is cleared so that the emptiness check in the test speaks of the current row
        // alone.
        const_cast<QStringList &>(m_clinica->erroresMostrados()).clear();
        for (const QString &f : QDir(carpeta("Plantillas")).entryList(QDir::Files))
            QFile::remove(carpeta("Plantillas") + f);
    }

    void unaSolaNegativa_data()
    {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("motivo");
        const std::pair<const char *, Camino> caminos[] = {
            {"Opciones, firma", Camino::OpcionesFirma},
            {"Opciones, encabezado", Camino::OpcionesEncabezado},
            {"foto del paciente", Camino::FotoPaciente},
            {"imagen desde archivo", Camino::DesdeArchivo},
            {"imagen desde plantillas", Camino::DesdePlantilla},
        };
        // Full cross product: with 4 picture cases, the 5 roads would give 20 rows. The case name
        // serves both as row label and as file name.
        for (const auto &[nombre, camino] : caminos)
            for (const imagenesmalas::Caso &c : imagenesmalas::casos())
                QTest::addRow("%s, %s", nombre, c.nombre)
                    << camino << c.bytes << QString(c.nombre) << c.motivo;
    }
    void unaSolaNegativa()
    {
        QFETCH(Camino, camino);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, archivo);
        QFETCH(QString, motivo);
        // Templates get their own extension in place of the last one: "a.b.jpg" would become
        // "a.b.mvvpdd". Other roads keep the case's file name.
        const QString ruta =
            camino == Camino::DesdePlantilla
                ? carpeta("Plantillas") + QFileInfo(archivo).completeBaseName() + ".mvvpdd"
                : carpeta("Elegidas") + archivo;
        QVERIFY(imagenesmalas::escribir(ruta, bytes));
        const Resultado r = recorrer(camino, ruta);
        // Must precede the comparisons: an unreached road can return `antes` and `despues` both
        // empty, which would pass as a picture left untouched.
        QVERIFY2(!r.tomada.isEmpty(), "the road could not be reached");
        QVERIFY2(m_clinica->erroresMostrados().isEmpty(),
                 qPrintable(m_clinica->erroresMostrados().join(" | ")));
        // An empty reason marks a good picture: no message may appear and the road must now hold
        // it.
        if (motivo.isEmpty()) {
            QCOMPARE(plataforma().textos(), QStringList());
            QCOMPARE(r.despues, r.tomada);
            return;
        }
        QCOMPARE(plataforma().textos().size(), 1);
        const QString dicho = plataforma().textos().first();
        QVERIFY2(dicho.startsWith(QString::fromUtf8(kNoAgregada)) && dicho.contains(ruta) &&
                     dicho.contains(motivo),
                 qPrintable(dicho));
        QCOMPARE(r.despues, r.antes);
    }
};

QTEST_MAIN(TstImagenElegida)
#include "tst_imagenelegida.moc"
