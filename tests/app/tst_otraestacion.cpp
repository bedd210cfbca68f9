#include "core/SesionPrueba.h"

#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/PacientesClinica.h"
#include "fixtures/SolicitudesTurnexa.h"
#include "mainwindow/APLwAPP.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>

using P = SesionPrueba;
using manos::clicFila;
using manos::teclear;

namespace
{

using Paciente = PacienteClinica;

const Paciente kAna{"H1", "Ana María Ruiz", "51000111", {"Consulta Ana 2", "Consulta Ana 1"}, {}};
const Paciente kPedro{"H2", "Pedro Gómez Díaz", "79000222", {"Control Pedro 1"}, {}};

} // namespace

// Another workstation, signed in with another account on the same store,
// deletes or changes the patient this one shows. The main window the sign-in
// opens is driven as a person would; the other workstation's statements run
// on a connection of their own.
class TstOtraEstacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;
    std::unique_ptr<QTemporaryDir> m_trabajos;
    mainwindow::APLwAPP *m_w = nullptr;

    OtraEstacion otra() const { return OtraEstacion(m->clinica.cadenaDatos()); }
    PlataformaPrueba &plataforma() { return m->plataforma(); }

    manos::Principal mano() const { return manos::Principal(m_w); }
    template <typename T = QWidget> T *c(const QString &nombre) const
    {
        return mano().c<T>(nombre);
    }
    void clic(const QString &nombre) { mano().clic(nombre); }
    void escribir(const QString &nombre, const QString &texto) { mano().escribir(nombre, texto); }

    bool entrar()
    {
        P::entrar(m->iniciar(QString()), "Ana Pérez", "CLAVE");
        m_w = qobject_cast<mainwindow::APLwAPP *>(P::principalActiva());
        return m_w && turnexa::escucharAparte(*m_w);
    }

    // The appointment diary asks for `p`.
    void pedir(const Paciente &p) { turnexa::pedir(*m_w, p.nombre); }

    // No patient anywhere, the form clean, and nothing of the gone one kept.
    void sinPaciente()
    {
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvPacienteNombre, QString());
        QCOMPARE(s.ZUVGLvPacienteNoHistoria, QString());
        QVERIFY(s.ZUVGLvDocumentosLista.isEmpty());
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), QString("BUSCAR PACIENTE"));
        QCOMPARE(c<QLineEdit>("ModuloPAC_PacienteNombre")->text(), QString("PACIENTE"));
        QCOMPARE(c<QTableWidget>("ModuloPACBarraL_LST")->rowCount(), 0);
        QCOMPARE(c<QTableWidget>("ModuloDOCBarraL_LST")->rowCount(), 0);
        QCOMPARE(c<QTableWidget>("ModuloPAC_Form_DocsAd_ListadoLST")->rowCount(), 0);
        core::ModuloPacientes &modulo = core::moduloPacientes();
        QVERIFY(!modulo.ZUVPACvFormDatosCambios());
        QCOMPARE(modulo.ZUVPACvFormDatosProceso(), 0);
        for (const char *boton : {"ModuloPAC_BRRBTN_G", "ModuloPAC_BRRBTN_C", "ModuloPAC_BRRBTN(2)",
                                  "ModuloPAC_BRRBTN(3)", "ModuloPACBarraL_BTNagregarDoc"})
            QVERIFY2(!c(boton)->isEnabled(), boton);
        QVERIFY(c("ModuloPAC_BRRBTN(1)")->isEnabled());
        QVERIFY(c("BarraMenuBuscarBTN")->isEnabled());
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString());
        QVERIFY(!c("ModuloPAC_Form_ItemText(4)")->isEnabled());
    }

    // The text the user reads about `p`, and how many times it was shown.
    int avisos(const Paciente &p)
    {
        return int(plataforma().textos().count(
            core::textoRegistroAusente("el paciente '" + p.nombre + "'")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
        QCOMPARE(entrada_programa::crearEvolucion(m->clinica), QString());
        QVERIFY(m->ejecutar("UPDATE OpcionesKX SET PacientesInfoBasica = ?", {true}));
        // The data folder the photo needs: on SQLite this computer holds the
        // store and so the folder; on PostgreSQL the options name it.
        QVERIFY(m->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                            {m->clinica.programa() + "ZUV Datos/"}));
        QVERIFY(guardarPaciente(m->clinica, kAna, {"Ana", "María", "Ruiz", ""}));
        QVERIFY(guardarPaciente(m->clinica, kPedro, {"Pedro", "", "Gómez", "Díaz"}));
        QVERIFY(m->clinica.guardarCopia());
    }

    void init()
    {
        m->reiniciar();
        m_trabajos = std::make_unique<QTemporaryDir>();
        m_w = nullptr;
    }

    void cleanup()
    {
        // The patient module outlives the main window: a row that failed
        // half-way must not leave its unsaved form to the next one.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        core::moduloPacientes().fijarFormDatosProceso(0);
        plataforma().alElegirArchivo = nullptr;
        m->limpiar();
    }

    void cleanupTestCase() { m.reset(); }

    // The patient shown is deleted, or renamed, elsewhere. Whatever road
    // finds it gone, the window comes back to no patient at all, says so once,
    // and takes requests again; typing is never dropped without asking.
    void pacienteAusente_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("cambio");
        const char *eliminar = "DELETE FROM Pacientes WHERE NoIdentificacion = '79000222'";
        const char *renombrar =
            "UPDATE Pacientes SET Nombre = 'Pedro Gómez Ruiz' WHERE NoIdentificacion = '79000222'";
        QTest::newRow("cancelar y no") << "cancelar y no" << eliminar;
        QTest::newRow("renombrado, cancelar y no") << "cancelar y no" << renombrar;
        QTest::newRow("guardar, luego cancelar y no") << "guardar" << eliminar;
        QTest::newRow("cancelar y sí, luego no") << "cancelar y sí" << eliminar;
        QTest::newRow("búsqueda de antes") << "búsqueda" << eliminar;
        QTest::newRow("búsqueda de antes, sin acceso a pacientes")
            << "búsqueda sin acceso" << eliminar;
        QTest::newRow("solicitud de Turnexa") << "solicitud" << eliminar;
    }

    void pacienteAusente()
    {
        QFETCH(QString, camino);
        QFETCH(QString, cambio);
        QVERIFY(entrar());
        // An account that may see documents but not patients' records: the
        // main window alone tells the patient is gone.
        if (camino == "búsqueda sin acceso")
            data::sesion().ZUVGLvPermisoPacientesAcceso = false;
        if (!camino.startsWith("búsqueda"))
            mano().abrir(kPedro.nombre);
        if (QTest::currentTestFailed())
            return;

        if (camino.startsWith("búsqueda")) {
            // The list was read before the patient went.
            clic("BarraMenuBuscarBTN");
            auto *caja = c<QLineEdit>("BarraMenuBuscar_TXT");
            teclear(caja, "Pedro");
            QTest::keyClick(caja, Qt::Key_Return);
            auto *lista = c<QTableWidget>("BarraMenuBuscar_LST");
            QVERIFY(lista->isVisible() && lista->item(0, 0));
            QCOMPARE(lista->item(0, 0)->text(), kPedro.nombre);
            QVERIFY(otra().cambiar(cambio));
            clicFila(lista, 0);
        } else if (camino == "solicitud") {
            // Turnexa asks for it once it is gone: the request opens nobody,
            // and the form still shows it until it is left.
            QVERIFY(otra().cambiar(cambio));
            QSignalSpy leidas(m_w->componentes()->solicitudes(),
                              &mainwindow::SolicitudesUdp::abrirPaciente);
            pedir(kPedro);
            QVERIFY(leidas.wait());
            QCOMPARE(data::sesion().ZUVGLvPacienteNombre, kPedro.nombre);
            escribir("ModuloPAC_Form_ItemText(4)", "x");
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
        } else {
            QVERIFY(otra().cambiar(cambio));
            escribir("ModuloPAC_Form_ItemText(4)", "x");
            if (camino == "guardar" || camino == "cancelar y sí") {
                // The store refuses the update: what was typed stays, marked,
                // and the user is told.
                if (camino == "guardar") {
                    clic("ModuloPAC_BRRBTN_G");
                    QCOMPARE(m->clinica.erroresMostrados().size(), 1);
                } else {
                    plataforma().respuestas.enqueue(ui::Respuesta::Si);
                    clic("ModuloPAC_BRRBTN_C");
                    QCOMPARE(plataforma().textos().last(), QString(core::kNoSeGuardo));
                }
                QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString("x"));
                QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());
                QCOMPARE(avisos(kPedro), 0);
            }
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(plataforma().respuestas.isEmpty());
        sinPaciente();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(avisos(kPedro), 1);

        // Nothing is left asking about the gone patient: requests are served again.
        const qsizetype mensajes = plataforma().mensajes.size();
        pedir(kAna);
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, kAna.nombre);
        QCOMPARE(plataforma().mensajes.size(), mensajes);
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), kAna.nombre);
        QCOMPARE(c<QTableWidget>("ModuloDOCBarraL_LST")->rowCount(), kAna.entradas.size());
        // The form loads only for an account with the patients right.
        if (data::sesion().ZUVGLvPermisoPacientesAcceso)
            QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), kAna.historia);
    }

    // A photo chosen while a request reopened a patient goes into the form
    // only when that form is still the one it was chosen for: the same stored
    // patient, read as it was.
    void fotoTrasReabrir_data()
    {
        QTest::addColumn<QString>("entretanto");
        QTest::addColumn<bool>("entra");
        QTest::newRow("el mismo paciente") << "mismo" << true;
        QTest::newRow("otro paciente") << "otro" << false;
        QTest::newRow("el mismo, cambiado en otra estación") << "cambiado" << false;
    }

    void fotoTrasReabrir()
    {
        QFETCH(QString, entretanto);
        QFETCH(bool, entra);
        QVERIFY(entrar());
        mano().abrir(kPedro.nombre);
        if (QTest::currentTestFailed())
            return;
        const QString foto = m_trabajos->filePath("foto.jpg");
        QImage imagen(40, 40, QImage::Format_RGB32);
        imagen.fill(Qt::darkCyan);
        QVERIFY(imagen.save(foto, "JPG"));
        plataforma().archivos.enqueue(foto);
        const Paciente &pedido = entretanto == "otro" ? kAna : kPedro;
        bool llego = false;
        plataforma().alElegirArchivo = [&] {
            plataforma().alElegirArchivo = nullptr;
            if (entretanto == "cambiado")
                QVERIFY(otra().cambiar("UPDATE Pacientes SET NoIdentificacion = '79000999' "
                                       "WHERE NoIdentificacion = '79000222'"));
            auto *encabezado = c<QLineEdit>("ModuloPAC_PacienteNombre");
            QSignalSpy relleno(encabezado, &QLineEdit::textChanged);
            pedir(pedido);
            llego = QTest::qWaitFor([&] { return !relleno.isEmpty(); }) &&
                    data::sesion().ZUVGLvPacienteNombre == pedido.nombre;
        };
        clic("ModuloPAC_Form_ItemImageBotonAdd");
        QVERIFY(llego);
        const QString tag = c("ModuloPAC_Form_ItemImage")->property("Tag").toString();
        QCOMPARE(tag, entra ? foto : QString());
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosCambios(), entra);
        QCOMPARE(plataforma().textos().filter("se abrió otro paciente").size(), entra ? 0 : 1);
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), pedido.historia);
    }
};

QTEST_MAIN(TstOtraEstacion)
#include "tst_otraestacion.moc"
