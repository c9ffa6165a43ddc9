// Costs of the event bus and the container: a trigger per listener (against a loop of plain calls),
// lookups by type and by interface, and building a container of 200 beans.
#include <benchmark/benchmark.h>

#ifdef DIGSITE_HAVE_SIGNALS2
#include <boost/signals2/signal.hpp>
#endif

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace ContainerBench {

// Empty tag types: they only name an event as the first template argument of Subscribe and
// TriggerEvent. A payload is a separate argument, so OnAmount travels with an int64_t and OnTick
// with nothing.
struct OnTick {};
struct OnAmount {};

// Two kinds of listener with no state of their own: one is an engine component that must sit on an
// object, the other has no engine base. The counting happens in the subscribed lambdas.
class Ear final : public Engine::Component {};
struct PlainEar {};

class IBenchService {
public:
    virtual ~IBenchService() = default;
    virtual int Value() const = 0;
};
class IBenchHub {
public:
    virtual ~IBenchHub() = default;
};

// Sets both the number of registered bean classes and the length of the m_Next ring. The look-ups
// below ask for bean 117, so it must stay above 117.
constexpr int kBeans = 200;

// Each N is a class of its own, so the container sees 200 distinct types. The m_Next fields close
// a ring: bean 0 points to 1, and bean 199 to (199 + 1) % 200 = 0. No creation order therefore
// lets each bean find its neighbour already made.
template <int N> struct BenchBean final : IBenchService {
    IBenchHub* m_Hub = nullptr;
    BenchBean<(N + 1) % kBeans>* m_Next = nullptr;
    int inits = 0;
    void Init() { ++inits; }
    int Value() const override { return N; }
};
// The injected field is a vector of interface pointers, so the hub asks for a collection where the
// beans ask for single objects.
struct Hub final : IBenchHub {
    std::vector<IBenchService*> m_Services;
};

template <int N> void RegisterBean() {
    // A function-local static is built once per N, on the first call, and lasts until the program
    // ends. The name in InitMethod must equal the name given to Method, since the two are joined
    // only by that string. For N = 117 the type is "ContainerBench.Bean117" in module "Bench", the
    // two parts BM_GetBeanByName puts in its key.
    static const Engine::Reflect::Registration registration =
        Engine::Reflect::TypeBuilder<BenchBean<N>>("ContainerBench.Bean" + std::to_string(N), "Bench")
            .template Implements<IBenchService>()
            .Marker(Tessel::Controller().InitMethod("Init"))
            .Field("m_Hub", &BenchBean<N>::m_Hub, Tessel::Inject{})
            .Field("m_Next", &BenchBean<N>::m_Next, Tessel::Inject{})
            .Method("Init", &BenchBean<N>::Init);
    (void)registration;
}
// The comma fold calls RegisterBean for 0, 1, 2 and so on, in that order.
template <int... N> void RegisterBeans(std::integer_sequence<int, N...>) {
    (RegisterBean<N>(), ...);
}

// The initialiser registers the beans as a side effect during static initialisation, so they are
// known before a benchmark builds a container.
const bool g_Registered = [] {
    RegisterBeans(std::make_integer_sequence<int, kBeans>{});
    return true;
}();

} // namespace ContainerBench

DIGSITE_TYPE(ContainerBench::Ear, "ContainerBench.Ear").Module("Tests");
DIGSITE_TYPE(ContainerBench::IBenchService, "ContainerBench.IBenchService").Module("Bench");
DIGSITE_TYPE(ContainerBench::IBenchHub, "ContainerBench.IBenchHub").Module("Bench");
// Hub is the only type here that declares IBenchHub, so the look-up by that interface has one
// candidate among these types. The beans need it too, for their m_Hub field.
DIGSITE_TYPE(ContainerBench::Hub, "ContainerBench.Hub")
    .Module("Bench")
    .Implements<ContainerBench::IBenchHub>()
    .Marker(Tessel::Controller())
    .Field("m_Services", &ContainerBench::Hub::m_Services, Tessel::Inject{});

namespace {

using namespace ContainerBench;

// Time per listener: the counter divides the time of one trigger by the number of listeners.
void PerListener(benchmark::State& state) {
    // Call this after the measured loop, as iterations() is still 0 before it. The rate is
    // deliveries per second, and inverting it gives seconds per delivery: 1,000 iterations with 10
    // listeners are 10,000 deliveries, and if they took 0.5 ms the counter shows 50 ns.
    state.counters["per_listener"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainCalls(benchmark::State& state) {
    // The baseline goes through std::function, so it includes an indirect call per listener and
    // isn't the cost of an inlined increment.
    std::vector<std::function<void()>> calls;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        calls.emplace_back([&sum] { ++sum; });
    }
    for (auto _ : state) {
        for (auto& c : calls) {
            c();
        }
        // Makes the sum observable, so the compiler can't drop the increments that the loop is
        // there to time.
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_PlainCalls)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_TriggerComponentListeners(benchmark::State& state) {
    // Declared before the bus, so it is destroyed after it: locals go in reverse order.
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // Each listener gets an object of its own, so the number of objects grows with the
        // argument as well as the number of subscriptions.
        Ear* ear = Engine::Object::Create("Ear")->AddComponent<Ear>();
        bus.Subscribe<OnTick>(ear, [&sum] { ++sum; });
    }
    for (auto _ : state) {
        bus.TriggerEvent<OnTick>();
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_TriggerComponentListeners)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

void BM_TriggerPayloadToPlainListeners(benchmark::State& state) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    // Sized once and never grown, because the bus is given the address of each element. A
    // push_back after subscribing could move the elements and leave those addresses dangling.
    std::vector<PlainEar> ears(static_cast<size_t>(state.range(0)));
    int64_t sum = 0;
    for (auto& ear : ears) {
        bus.Subscribe<OnAmount, int64_t>(&ear, [&sum](const int64_t& v) { sum += v; });
    }
    for (auto _ : state) {
        bus.TriggerEvent<OnAmount, int64_t>(3);
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_TriggerPayloadToPlainListeners)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Listeners handed over as shared_ptr: each delivery checks that its owner still holds it, as a tracked
// signal slot does (the peer is BM_Signals2TrackedPayload; the plain listeners' is BM_Signals2Payload).
void BM_TriggerPayloadToTrackedListeners(benchmark::State& state) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    std::vector<std::shared_ptr<PlainEar>> ears;
    int64_t sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // The vector keeps an owner of each listener for the whole run, so none expires while the
        // deliveries are timed.
        ears.push_back(std::make_shared<PlainEar>());
        bus.Subscribe<OnAmount, int64_t>(ears.back(), [&sum](const int64_t& v) { sum += v; });
    }
    for (auto _ : state) {
        bus.TriggerEvent<OnAmount, int64_t>(3);
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_TriggerPayloadToTrackedListeners)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Peers measured in the same run, for ratios that don't drift with the machine's load: a plain vector
// of callbacks taking the payload, and a signal library's signals without a payload, and with one to
// untracked and to tracked slots (the matches of the bus's plain and tracked listeners).
void BM_PlainPayloadCalls(benchmark::State& state) {
    std::vector<std::function<void(const int64_t&)>> calls;
    int64_t sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        calls.emplace_back([&sum](const int64_t& v) { sum += v; });
    }
    for (auto _ : state) {
        // The same payload the bus benchmarks send, passed by reference as their handlers take it.
        const int64_t value = 3;
        for (auto& c : calls) {
            c(value);
        }
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_PlainPayloadCalls)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

#ifdef DIGSITE_HAVE_SIGNALS2
void BM_Signals2(benchmark::State& state) {
    // No payload and no tracking, so this compares with the OnTick trigger.
    boost::signals2::signal<void()> signal;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        signal.connect([&sum] { ++sum; });
    }
    for (auto _ : state) {
        signal();
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_Signals2)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Slots without tracking, the peer of the bus's plain listeners.
void BM_Signals2Payload(benchmark::State& state) {
    // The payload goes by value here, while the bus handlers take it by const reference.
    boost::signals2::signal<void(int64_t)> signal;
    int64_t sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        signal.connect([&sum](int64_t v) { sum += v; });
    }
    for (auto _ : state) {
        signal(3);
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_Signals2Payload)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// Each slot tracks an object that lives as long as its listener, as a bus listener's liveness is checked:
// the peer of the bus's tracked listeners.
void BM_Signals2TrackedPayload(benchmark::State& state) {
    boost::signals2::signal<void(int64_t)> signal;
    std::vector<std::shared_ptr<PlainEar>> ears;
    int64_t sum = 0;
    for (int i = 0; i < state.range(0); ++i) {
        ears.push_back(std::make_shared<PlainEar>());
        using Slot = boost::signals2::signal<void(int64_t)>::slot_type;
        // track_foreign accepts a std::shared_ptr, where track expects Boost's own. The slot keeps
        // only a weak reference and locks it around each call, so ears must hold the owners or the
        // slots would be disconnected.
        signal.connect(Slot([&sum](int64_t v) { sum += v; }).track_foreign(ears.back()));
    }
    for (auto _ : state) {
        signal(3);
        benchmark::DoNotOptimize(sum);
    }
    PerListener(state);
}
BENCHMARK(BM_Signals2TrackedPayload)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);
#endif

// Creates and initialises a context that the caller shares ownership of. Callers also call
// ResetCurrent when they finish, so that one benchmark's context isn't left as the current one for
// the next.
std::shared_ptr<Tessel::ApplicationContext> BuildContainer() {
    auto context =
        Tessel::ApplicationContext::Create(std::nullopt, std::vector<std::type_index>{typeid(Hub)}, true);
    context->InitContext({});
    return context;
}

void BM_Build200Beans(benchmark::State& state) {
    (void)g_Registered;
    for (auto _ : state) {
        auto context = BuildContainer();
        benchmark::DoNotOptimize(context.get());
        // Only building is timed. The teardown still has to happen in each iteration, so that the
        // next build doesn't start with the previous container alive.
        state.PauseTiming();
        Tessel::ApplicationContext::ResetCurrent();
        context.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Build200Beans)->Unit(benchmark::kMillisecond);

void BM_GetBeanByClass(benchmark::State& state) {
    // Built once before the loop, so the time is that of the look-up alone.
    auto context = BuildContainer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(context->GetBean<BenchBean<117>>());
    }
    Tessel::ApplicationContext::ResetCurrent();
}
BENCHMARK(BM_GetBeanByClass);

void BM_GetBeanByInterface(benchmark::State& state) {
    auto context = BuildContainer();
    for (auto _ : state) {
        benchmark::DoNotOptimize(context->GetBean<IBenchHub>());
    }
    Tessel::ApplicationContext::ResetCurrent();
}
BENCHMARK(BM_GetBeanByInterface);

void BM_GetBeanByName(benchmark::State& state) {
    auto context = BuildContainer();
    // The key is the type name, a comma and a space, then the module. Building it outside the loop
    // keeps the string's allocation out of the measurement.
    const std::string name = "ContainerBench.Bean117, Bench";
    for (auto _ : state) {
        benchmark::DoNotOptimize(context->GetBean(name).Raw());
    }
    Tessel::ApplicationContext::ResetCurrent();
}
BENCHMARK(BM_GetBeanByName);

void BM_GetBeansByInterface200(benchmark::State& state) {
    auto context = BuildContainer();
    for (auto _ : state) {
        // All 200 beans declare this interface and Hub does not. The result is a temporary, so
        // making and destroying it is part of the time.
        benchmark::DoNotOptimize(context->GetBeansByInterface<IBenchService>());
    }
    Tessel::ApplicationContext::ResetCurrent();
}
BENCHMARK(BM_GetBeansByInterface200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
