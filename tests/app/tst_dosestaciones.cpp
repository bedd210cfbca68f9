#include "core/SesionPrueba.h"

#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/PacientesClinica.h"
#include "fixtures/SolicitudesTurnexa.h"
#include "mainwindow/APLwAPP.h"

#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>

using P = SesionPrueba;

namespace
{

const PacienteClinica kAndrea{"A100", "Andrea Alba Arias", "A100", {}, {}};
const PacienteClinica kBruno{"B200", "Bruno Beltran Bustos", "B200", {}, {}};

} // namespace

// Two workstations on one store, each a program of its own: this process,
// driven as a person drives it, and a second program (ayudante_estacion)
// signed in on the same clinic from another per-user folder, whose patient
// form deletes, corrects and registers patients meanwhile. A row held by this
// workstation's form is written or deleted only while it is the row it read.
class TstDosEstaciones : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;
    mainwindow::APLwAPP *m_w = nullptr;
    std::unique_ptr<QTemporaryDir> m_otroUsuario;
    std::unique_ptr<QProcess> m_otra;

    manos::Principal mano() const { return manos::Principal(m_w); }
    PlataformaPrueba &plataforma() { return m->plataforma(); }

    // Starts the other workstation, signed in as Ana Pérez too.
    bool arrancarOtra()
    {
        m_otroUsuario = std::make_unique<QTemporaryDir>();
        m_otra = std::make_unique<QProcess>();
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("CLINARA_HOME", m->clinica.programa());
        entorno.insert("CLINARA_ESTACION_USUARIO", m_otroUsuario->path());
        entorno.insert("CLINARA_ESTACION_CUENTA", "Ana Pérez");
        entorno.insert("CLINARA_ESTACION_CLAVE", "CLAVE");
        m_otra->setProcessEnvironment(entorno);
        m_otra->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_otra->start(QCoreApplication::applicationDirPath() + "/ayudante_estacion");
        return m_otra->waitForStarted() && esperar().isEmpty();
    }

    // Waits for the other workstation's answer: "" when it did what it was
    // told, else what it said.
    QString esperar()
    {
        QByteArray salida;
        while (m_otra->waitForReadyRead(60000) || m_otra->canReadLine()) {
            while (m_otra->canReadLine()) {
                const QByteArray linea = m_otra->readLine().trimmed();
                if (linea == "LISTO")
                    return QString();
                if (linea.startsWith("FALLO"))
                    return QString::fromUtf8(linea + "\n" + salida);
                salida += linea + "\n";
            }
        }
        return "sin respuesta:\n" + QString::fromUtf8(salida + m_otra->readAll());
    }

    // One step of the other workstation, as its user takes it.
    QString otra(const QString &orden)
    {
        m_otra->write((orden + "\n").toUtf8());
        return esperar();
    }

    // Every patient row, as "Clinara No.|Documento No.|name|other names".
    QStringList pacientes() const
    {
        QStringList r;
        for (const QSqlRecord &f :
             data::Bd::consultar(m->clinica.cadenaDatos(),
                                 "SELECT NoHistoria, NoIdentificacion, Nombre, SegundoNombre "
                                 "FROM Pacientes ORDER BY NoHistoria")
                 .filas)
            r << QStringList{f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                             f.value(3).toString()}
                     .join('|');
        return r;
    }

    int avisos(const PacienteClinica &p)
    {
        return int(plataforma().textos().count(
            core::textoRegistroAusente("el paciente '" + p.nombre + "'")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
        QVERIFY(m->ejecutar("UPDATE OpcionesKX SET PacientesInfoBasica = ?", {true}));
        QVERIFY(guardarPaciente(m->clinica, kAndrea, {"Andrea", "", "Alba", "Arias"}));
        QVERIFY(guardarPaciente(m->clinica, kBruno, {"Bruno", "", "Beltran", "Bustos"}));
        QVERIFY(m->clinica.guardarCopia());
    }

    void init()
    {
        m->reiniciar();
        P::entrar(m->iniciar(QString()), "Ana Pérez", "CLAVE");
        m_w = qobject_cast<mainwindow::APLwAPP *>(P::principalActiva());
        QVERIFY(m_w && turnexa::escucharAparte(*m_w));
        QVERIFY(arrancarOtra());
    }

    void cleanup()
    {
        if (m_otra) {
            m_otra->write("fin\n");
            if (!m_otra->waitForFinished(30000))
                m_otra->kill();
            m_otra->waitForFinished();
            m_otra.reset();
        }
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        core::moduloPacientes().fijarFormDatosProceso(0);
        m->limpiar();
    }

    void cleanupTestCase() { m.reset(); }

    // This workstation shows Andrea (A100 / A100) and types a second name;
    // the other deletes her and registers Zulema with Andrea's Documento
    // No., or does nothing. "Guardar" here writes Andrea or nothing: never
    // Zulema.
    void guardarTrasOtra_data()
    {
        QTest::addColumn<QStringList>("ordenes");
        QTest::addColumn<QStringList>("guardados");
        QTest::newRow("nada entretanto") << QStringList{}
                                         << QStringList{"A100|A100|Andrea Maria Alba Arias|Maria",
                                                        "B200|B200|Bruno Beltran Bustos|"};
        QTest::newRow("eliminada y su documento a otra")
            << QStringList{"abrir Andrea Alba Arias", "eliminar", "nuevo Z900|A100|Zulema|Zapata"}
            << QStringList{"B200|B200|Bruno Beltran Bustos|", "Z900|A100|Zulema Zapata|"};
        QTest::newRow("su documento corregido y dado a otra")
            << QStringList{"abrir Andrea Alba Arias", "documento A101",
                           "nuevo Z900|A100|Zulema|Zapata"}
            << QStringList{"A100|A101|Andrea Alba Arias|", "B200|B200|Bruno Beltran Bustos|",
                           "Z900|A100|Zulema Zapata|"};
    }

    void guardarTrasOtra()
    {
        QFETCH(QStringList, ordenes);
        QFETCH(QStringList, guardados);
        mano().abrir(kAndrea.nombre);
        mano().escribir("ModuloPAC_Form_ItemText(4)", "Maria");
        for (const QString &orden : ordenes) {
            const QString dicho = otra(orden);
            QVERIFY2(dicho.isEmpty(), qPrintable(orden + ": " + dicho));
        }
        mano().clic("ModuloPAC_BRRBTN_G");
        QCOMPARE(pacientes(), guardados);
        QCOMPARE(m->clinica.erroresMostrados().size(), 0);
        const bool guardado = ordenes.isEmpty();
        QCOMPARE(avisos(kAndrea), guardado ? 0 : 1);
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosCambios(), !guardado);
        if (!guardado)
            QCOMPARE(mano().c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString("Maria"));
    }

    // This workstation shows Bruno (B200 / B200); the other corrects his
    // Documento No. to B201 and registers Yolanda with B200, or deletes him
    // and registers Yolanda under both his numbers' old Documento No.
    // "Eliminar" here, answered "Sí", deletes Bruno as read or nothing.
    void eliminarTrasOtra_data()
    {
        QTest::addColumn<QStringList>("ordenes");
        QTest::addColumn<QStringList>("guardados");
        QTest::newRow("nada entretanto")
            << QStringList{} << QStringList{"A100|A100|Andrea Alba Arias|"};
        QTest::newRow("su documento corregido y dado a otra")
            << QStringList{"abrir Bruno Beltran Bustos", "documento B201",
                           "nuevo Y300|B200|Yolanda|Yepes"}
            << QStringList{"A100|A100|Andrea Alba Arias|", "B200|B201|Bruno Beltran Bustos|",
                           "Y300|B200|Yolanda Yepes|"};
        QTest::newRow("eliminado y su documento a otra")
            << QStringList{"abrir Bruno Beltran Bustos", "eliminar",
                           "nuevo Y300|B200|Yolanda|Yepes"}
            << QStringList{"A100|A100|Andrea Alba Arias|", "Y300|B200|Yolanda Yepes|"};
    }

    void eliminarTrasOtra()
    {
        QFETCH(QStringList, ordenes);
        QFETCH(QStringList, guardados);
        mano().abrir(kBruno.nombre);
        for (const QString &orden : ordenes) {
            const QString dicho = otra(orden);
            QVERIFY2(dicho.isEmpty(), qPrintable(orden + ": " + dicho));
        }
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        mano().clic("ModuloPAC_BRRBTN(2)");
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(pacientes(), guardados);
        QCOMPARE(m->clinica.erroresMostrados().size(), 0);
        QCOMPARE(avisos(kBruno), ordenes.isEmpty() ? 0 : 1);
        // Either way this workstation holds no patient any more.
        QCOMPARE(data::sesion().ZUVGLvPacienteNombre, QString());
    }
};

QTEST_MAIN(TstDosEstaciones)
#include "tst_dosestaciones.moc"
